# cmake -DCOMPILER=... -DINCLUDES=file -DHEADER=x/Y.h -DEXPECT=sees|lacks -DWORK=dir -P CheckInclude.cmake
# Compiles `#include "HEADER"` with the include directories listed in
# INCLUDES (one a line). "sees" passes when it compiles; "lacks" when the
# compiler fails because it cannot find the header (any other failure, such
# as a broken header, fails the check).
file(STRINGS ${INCLUDES} dirs)
set(args)
foreach(dir IN LISTS dirs)
    if(dir)
        list(APPEND args -I${dir})
    endif()
endforeach()
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/probe.cpp "#include \"${HEADER}\"\n")
execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only ${args} ${WORK}/probe.cpp
                RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_VARIABLE output)
string(REGEX MATCH "${HEADER}[^\n]*(No such file|file not found)" missing "${errors}")
if(EXPECT STREQUAL "sees")
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${HEADER} should be visible but does not compile:\n${errors}")
    endif()
elseif(status EQUAL 0)
    message(FATAL_ERROR "${HEADER} is visible to a module that does not declare its module")
elseif(NOT missing)
    message(FATAL_ERROR "${HEADER} failed for another reason than not being found:\n${errors}")
else()
    message(STATUS "${HEADER} is not visible, as it should be")
endif()
