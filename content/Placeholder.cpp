namespace tressel_content_placeholder {}
