# cmake --install into a fresh prefix gives a desktop what it needs and a player a program that
# runs without any variable: -DBUILD=<build folder> -DPREFIX=<where to install> -DREADELF=...
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE errors)
if(code)
  message(FATAL_ERROR "cmake --install failed (${code}): ${errors}")
endif()

foreach(file bin/kickvale share/applications/kickvale.desktop
             share/icons/hicolor/scalable/apps/kickvale.svg
             share/kickvale/assets/scenes/MenuScreen.json share/kickvale/assets/data)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

# The icon at the usual sizes, each a PNG of its size (width and height from the header).
foreach(size 16 24 32 48 64 128 256 512)
  set(icon "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/kickvale.png")
  if(NOT EXISTS "${icon}")
    message(FATAL_ERROR "no ${size} px icon")
  endif()
  file(READ "${icon}" header OFFSET 16 LIMIT 8 HEX)
  math(EXPR expected "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${expected}" 2 -1 digits)
  string(LENGTH "${digits}" length)
  math(EXPR padding "8 - ${length}")
  string(REPEAT "0" ${padding} zeros)
  if(NOT header STREQUAL "${zeros}${digits}${zeros}${digits}")
    message(FATAL_ERROR "${icon} is not ${size} x ${size}: ${header}")
  endif()
endforeach()

file(READ "${PREFIX}/share/applications/kickvale.desktop" entry)
foreach(line "Type=Application" "Exec=kickvale" "Icon=kickvale" "Categories=Game;")
  string(FIND "${entry}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the desktop entry has no ${line}")
  endif()
endforeach()

if(READELF)
  execute_process(COMMAND "${READELF}" -S "${PREFIX}/bin/kickvale" OUTPUT_VARIABLE sections)
  if(sections MATCHES "\\.debug_|\\.symtab")
    message(FATAL_ERROR "the installed program is not stripped")
  endif()
endif()

# Run from elsewhere with no KICKVALE_ASSETS, it uses the installed assets.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=KICKVALE_ASSETS
                        "${PREFIX}/bin/kickvale" --check
                WORKING_DIRECTORY "${PREFIX}" RESULT_VARIABLE code OUTPUT_VARIABLE out
                ERROR_VARIABLE out)
if(code OR NOT out MATCHES "in ${PREFIX}/share/kickvale/assets/scenes")
  message(FATAL_ERROR "the installed program did not check its own assets (${code}): ${out}")
endif()
