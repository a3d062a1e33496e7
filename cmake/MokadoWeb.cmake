# The web build (emscripten, scripts/web): C++ exceptions are caught as on the desktop, and the data
# folder sits at /assets of the page's file system, preloaded with the fonts the renderer opens.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Code for size: the page's first visit downloads the whole wasm over a phone's network, and most of
# a frame's time is the browser's drawing, not the game's code. After the build type's -O3, so it wins.
add_compile_options(-Oz)
add_link_options(-Oz)
set(MOKADO_SOURCE_ASSETS "/assets")
set(MOKADO_WEB_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
                     /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
# A folder of the same fonts cut down to the characters the game shows (scripts/web makes it): the
# whole fonts are nine tenths of the data a first visit downloads. They keep their paths in the page.
set(MOKADO_WEB_FONT_DIR "" CACHE PATH "Folder of cut-down copies of MOKADO_WEB_FONTS (same file names)")
