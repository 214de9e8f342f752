# Warnings for the project's own targets; CI turns them into errors.
add_library(atelier_warnings INTERFACE)
target_compile_options(atelier_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wimplicit-fallthrough)
if(ATELIER_WERROR)
  target_compile_options(atelier_warnings INTERFACE -Werror)
endif()
