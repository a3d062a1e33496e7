# The web build (emscripten, scripts/web): C++ exceptions are caught as on the desktop, and the data
# folder sits at /assets of the page's file system, preloaded with the fonts the renderer opens.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
set(MOKADO_SOURCE_ASSETS "/assets")
set(MOKADO_WEB_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
                     /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
