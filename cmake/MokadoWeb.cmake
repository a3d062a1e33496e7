# The web build (emscripten, scripts/web): C++ exceptions are caught as on the desktop, and the data
# folder sits at /assets of the page's file system, preloaded with the fonts the renderer opens.
# Exceptions are WebAssembly's own (every phone browser since 2021 has them): emscripten's older
# JavaScript exceptions send each call that may throw past a destructor out to JavaScript and back,
# which was a tenth of a fight's frame, and they make the wasm larger (by 17 KB as served).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# -O2: a first visit downloads the whole wasm over a phone's network, and -O2 code is smaller than
# -O3's at about the same frame time; -Os and -Oz are smaller still (670 -> 610 KB compressed) but
# make a fight's frame in the page about half again as long.
set(MOKADO_WEB_OPTIMIZE -O2 CACHE STRING "Optimisation flag of the web build's code and link")
add_compile_options(${MOKADO_WEB_OPTIMIZE})
add_link_options(${MOKADO_WEB_OPTIMIZE})
set(MOKADO_SOURCE_ASSETS "/assets")
set(MOKADO_WEB_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
                     /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
# A folder of the same fonts cut down to the characters the game shows (scripts/web makes it): the
# whole fonts are nine tenths of the data a first visit downloads. They keep their paths in the page.
set(MOKADO_WEB_FONT_DIR "" CACHE PATH "Folder of cut-down copies of MOKADO_WEB_FONTS (same file names)")
