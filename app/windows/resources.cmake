# zarvento_windows_resources(TARGET NAME DESCRIPTION [ICON]): the manifest and version of a
# Windows program file, and with ICON the program's icon, made from its PNG pictures.
function(zarvento_windows_resources target name description)
  set(ZARVENTO_NAME ${name})
  set(ZARVENTO_DESCRIPTION ${description})
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target}-resources)
  set(ZARVENTO_MANIFEST ${folder}/${name}.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/app/windows/zarvento.manifest ${ZARVENTO_MANIFEST} @ONLY)
  set(ZARVENTO_ICON_LINE "")
  if("ICON" IN_LIST ARGN)
    find_program(ZARVENTO_MAGICK NAMES convert)
    if(ZARVENTO_MAGICK)
      set(pictures ${PROJECT_SOURCE_DIR}/ui/pictures)
      set(sizes ${pictures}/icon.png ${pictures}/icon-48.png ${pictures}/icon-64.png
                ${pictures}/icon-128.png ${pictures}/icon-256.png)
      add_custom_command(OUTPUT ${folder}/${name}.ico
        COMMAND ${ZARVENTO_MAGICK} ${sizes} ${folder}/${name}.ico
        DEPENDS ${sizes} VERBATIM)
      set(ZARVENTO_ICON_LINE "1 ICON \"${folder}/${name}.ico\"")
    else()
      message(WARNING "ImageMagick's convert is missing: ${name}.exe gets no icon of its own")
    endif()
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/app/windows/zarvento.rc.in ${folder}/${name}.rc @ONLY)
  target_sources(${target} PRIVATE ${folder}/${name}.rc)
  if(ZARVENTO_ICON_LINE)
    set_source_files_properties(${folder}/${name}.rc PROPERTIES OBJECT_DEPENDS ${folder}/${name}.ico)
  endif()
endfunction()
