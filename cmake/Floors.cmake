# zarvento_floor(TARGET FOLDER...): TARGET's sources include headers as "folder/Name.h"
# from the given source folders and from no other. The include path is a folder of the
# build holding one link per allowed source folder. Where links cannot be made (Windows
# without the right to make them) the whole source tree is seen, and the floors go
# unchecked there.
function(zarvento_floor target)
  set(seen ${CMAKE_BINARY_DIR}/floors/${target})
  file(MAKE_DIRECTORY ${seen})
  foreach(folder IN LISTS ARGN)
    if(NOT EXISTS ${seen}/${folder})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${seen}/${folder} SYMBOLIC RESULT failed)
      if(failed)
        target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
        return()
      endif()
    endif()
  endforeach()
  target_include_directories(${target} PRIVATE ${seen})
endfunction()
