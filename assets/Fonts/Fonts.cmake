# The interface's fonts come from Debian's font packages and are copied into assets/Fonts at
# configure time (they are not committed; the Japanese face alone is about 6 MB):
#   fonts-lato             Lato-Bold.ttf   the Latin display face
#   fonts-ipafont-gothic   ipag.ttf        the Japanese face (fallback for what Lato lacks)
set(VELMORANT_FONT_FILES
  "/usr/share/fonts/truetype/lato/Lato-Bold.ttf"
  "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf")
foreach(font ${VELMORANT_FONT_FILES})
  get_filename_component(name ${font} NAME)
  if(EXISTS ${font})
    file(COPY ${font} DESTINATION ${CMAKE_CURRENT_LIST_DIR})
  elseif(NOT EXISTS ${CMAKE_CURRENT_LIST_DIR}/${name})
    message(WARNING "Font ${font} is missing (install fonts-lato and fonts-ipafont-gothic); texts will not draw")
  endif()
endforeach()
