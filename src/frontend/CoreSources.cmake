# The front end's files that need no SDL, fonts or zlib: the desktop and the browser build both
# compile them.
set(TRESSEL_FRONTEND_CORE
  ${CMAKE_CURRENT_LIST_DIR}/DrawList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameDrawer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Hints.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Icons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OfferArt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SalonArt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneArt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextMeasure.cpp)
