# The programs' images, assembled at build time from the masters kept in the
# repository (per-size PNGs) with the field's tools: icotool (icoutils) and
# ImageMagick. The resource scripts name them by file name; windres finds
# them in IMAGES_DIR, which each program gets as an include folder.
set(IMAGES_DIR "${CMAKE_BINARY_DIR}/images")
set(IMAGE_TOOLS "${CMAKE_SOURCE_DIR}/scripts/images")
# /usr/local/bin may hold another tool of that name.
set(IMAGEMAGICK_CONVERT /usr/bin/convert)

# add_images(<target>): the target that makes them all; the programs depend on it.
function(add_images target)
  set(images)
  foreach(program Pelmora Tesmar)
    set(masters "${CMAKE_SOURCE_DIR}/${program}/res/icon")
    file(GLOB pngs CONFIGURE_DEPENDS "${masters}/*.png")
    add_custom_command(OUTPUT "${IMAGES_DIR}/${program}.ico"
      COMMAND bash "${IMAGE_TOOLS}/make-icon.sh" "${masters}" "${IMAGES_DIR}/${program}.ico"
      DEPENDS ${pngs} "${IMAGE_TOOLS}/make-icon.sh" "${IMAGE_TOOLS}/png-entry-depths.py"
      VERBATIM)
    list(APPEND images "${IMAGES_DIR}/${program}.ico")
  endforeach()

  # The hand's hot spot is the tip of its index finger.
  add_custom_command(OUTPUT "${IMAGES_DIR}/Hand.cur"
    COMMAND icotool -c --cursor --hotspot-x=4 --hotspot-y=0 -o "${IMAGES_DIR}/Hand.cur"
            "${CMAKE_SOURCE_DIR}/Pelmora/res/Hand.png"
    DEPENDS "${CMAKE_SOURCE_DIR}/Pelmora/res/Hand.png"
    VERBATIM)
  # A plain 24-bit bottom-up BMP, as the logo's static control shows it.
  add_custom_command(OUTPUT "${IMAGES_DIR}/Logo.bmp"
    COMMAND "${IMAGEMAGICK_CONVERT}" "${CMAKE_SOURCE_DIR}/Pelmora/res/Logo.png" -alpha off -type TrueColor
            "BMP3:${IMAGES_DIR}/Logo.bmp"
    DEPENDS "${CMAKE_SOURCE_DIR}/Pelmora/res/Logo.png"
    VERBATIM)
  list(APPEND images "${IMAGES_DIR}/Hand.cur" "${IMAGES_DIR}/Logo.bmp")

  file(MAKE_DIRECTORY "${IMAGES_DIR}")
  add_custom_target(${target} DEPENDS ${images})
endfunction()
