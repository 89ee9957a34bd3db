/*
 * Gives each top-level state its name as a view of a string literal, valid for the whole run.
 */
#include "shared/GameState.h"

namespace tressel {

std::string_view EnumName(GameState s) {
    switch (s) {
    case GameState::Hub: return "Hub";
    case GameState::Play: return "Play";
    case GameState::Items: return "Items";
    case GameState::Tools: return "Tools";
    case GameState::Salon: return "Salon";
    case GameState::Settings: return "Settings";
    case GameState::Collection: return "Collection";
    }
    // Reached only by a value outside the enumerators, such as a cast 7.
    return "";
}

} // namespace tressel
