# Every target of the project gets the same strict warnings; PARMIX_WERROR turns them into errors.
function(parmix_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Wcast-align -Woverloaded-virtual
                                           -Wimplicit-fallthrough)
  # GCC 12 reports false -Wrestrict, -Warray-bounds and -Wmaybe-uninitialized positives inside
  # std::string's small-buffer copies at -O2/-O3 (GCC bugs 105329, 105545, 105593): they stay
  # warnings there, so a Release build with the default options does not fail on the library.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict
                                             $<$<NOT:$<CONFIG:Debug>>:-Wno-error=array-bounds>
                                             $<$<NOT:$<CONFIG:Debug>>:-Wno-error=maybe-uninitialized>)
  endif()
  if(PARMIX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
