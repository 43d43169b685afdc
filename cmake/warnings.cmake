# The warning set every target of the project compiles with, linked PRIVATE so that it never
# reaches code outside the project. Headers of Qt, GoogleTest and Google Benchmark come in as
# system headers, so their own warnings stay silent.
option(HALVORN_WERROR "Treat compiler warnings as errors" OFF)

add_library(halvorn_warnings INTERFACE)
target_compile_options(halvorn_warnings INTERFACE
  -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wold-style-cast -Wcast-qual
  -pedantic)
# GCC 12 reports false overlaps in inlined std::string concatenation.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(halvorn_warnings INTERFACE -Wno-restrict)
endif()
if(HALVORN_WERROR)
  target_compile_options(halvorn_warnings INTERFACE -Werror)
endif()

# Game text is Windows-1252: every QString made from bytes must say how it reads them, never
# through an implicit conversion that would take them as UTF-8.
set(HALVORN_QT_TEXT_DEFINES QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
