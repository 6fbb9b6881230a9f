# SIMD sources carry their instruction set in their suffix (*_sse2.cpp, *_ssse3.cpp,
# *_avx2.cpp, *_avx512.cpp, *_neon.cpp); only they get the matching flags. NEON is part of the
# aarch64 baseline: its files need no flag and are built only for aarch64 (src/CMakeLists.txt). The choice among them is made at
# run time. The AVX-512 kernels need F, BW, VL and VBMI (byte permutes) and hand their row tails
# to the AVX2 kernels, so the CPU check asks for all of these together. They also fetch lines
# they are about to write with PREFETCHW, which every AVX-512 processor has.
function(kel_apply_simd_flags)
  foreach(src IN LISTS ARGN)
    if(src MATCHES "_avx512\\.cpp$")
      set_source_files_properties(${src} PROPERTIES COMPILE_OPTIONS
        "-mavx512f;-mavx512bw;-mavx512vl;-mavx512vbmi;-mavx2;-mbmi;-mbmi2;-mprfchw")
    elseif(src MATCHES "_avx2\\.cpp$")
      set_source_files_properties(${src} PROPERTIES COMPILE_OPTIONS "-mavx2;-mbmi;-mbmi2")
    elseif(src MATCHES "_ssse3\\.cpp$")
      set_source_files_properties(${src} PROPERTIES COMPILE_OPTIONS "-mssse3")
    elseif(src MATCHES "_sse2\\.cpp$")
      set_source_files_properties(${src} PROPERTIES COMPILE_OPTIONS "-msse2")
    elseif(src MATCHES "_neon\\.cpp$")
      # Baseline on aarch64; nothing to add.
    endif()
  endforeach()
endfunction()
