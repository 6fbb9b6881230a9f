# Warnings every target of the project builds with; both GCC and Clang stay clean.
add_library(kel_warnings INTERFACE)
target_compile_options(kel_warnings INTERFACE
  $<$<COMPILE_LANG_AND_ID:CXX,GNU,Clang>:-Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wno-missing-field-initializers>)
