# The numbers behind every pixel: value types, kernels, sampling and colouring.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/animationphases.cpp
  ${CMAKE_CURRENT_LIST_DIR}/animationphases.h
  ${CMAKE_CURRENT_LIST_DIR}/animationsettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/animationsettings.h
  ${CMAKE_CURRENT_LIST_DIR}/bookmark.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bookmark.h
  ${CMAKE_CURRENT_LIST_DIR}/bufferregion.h
  ${CMAKE_CURRENT_LIST_DIR}/calculationsettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/calculationsettings.h
  ${CMAKE_CURRENT_LIST_DIR}/colorizebuffer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/colorizebuffer.h
  ${CMAKE_CURRENT_LIST_DIR}/colorindex.h
  ${CMAKE_CURRENT_LIST_DIR}/colormap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/colormap.h
  ${CMAKE_CURRENT_LIST_DIR}/colorsettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/colorsettings.h
  ${CMAKE_CURRENT_LIST_DIR}/fractalmetatypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fractalmetatypes.h
  ${CMAKE_CURRENT_LIST_DIR}/fractaltype.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fractaltype.h
  ${CMAKE_CURRENT_LIST_DIR}/fractalview.h
  ${CMAKE_CURRENT_LIST_DIR}/fuzzycompare.h
  ${CMAKE_CURRENT_LIST_DIR}/gradient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gradient.h
  ${CMAKE_CURRENT_LIST_DIR}/iterationbuffer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/iterationbuffer.h
  ${CMAKE_CURRENT_LIST_DIR}/planemapping.cpp
  ${CMAKE_CURRENT_LIST_DIR}/planemapping.h
  ${CMAKE_CURRENT_LIST_DIR}/position.cpp
  ${CMAKE_CURRENT_LIST_DIR}/position.h
  ${CMAKE_CURRENT_LIST_DIR}/preset.cpp
  ${CMAKE_CURRENT_LIST_DIR}/preset.h
  ${CMAKE_CURRENT_LIST_DIR}/rendersettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rendersettings.h
  ${CMAKE_CURRENT_LIST_DIR}/fractalmath/calculationmethod.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fractalmath/calculationmethod.h
  ${CMAKE_CURRENT_LIST_DIR}/fractalmath/calculationmethods.h
  ${CMAKE_CURRENT_LIST_DIR}/fractalmath/kernelsteps.h
  ${CMAKE_CURRENT_LIST_DIR}/fractalmath/formula.h
  ${CMAKE_CURRENT_LIST_DIR}/fractalmath/sampling.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fractalmath/sampling.h
)

# Batched integer-exponent kernels, one file per instruction set, chosen at run time.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/fractalmath/kernelpath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fractalmath/kernelpath.h)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
  list(APPEND ENGINE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/fractalmath/batchkernel.h
    ${CMAKE_CURRENT_LIST_DIR}/fractalmath/batchkernel_sse2.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fractalmath/batchkernel_avx2.cpp)
  # AVX2 without fused multiply-add: the same roundings as the scalar loop.
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/fractalmath/batchkernel_avx2.cpp
    PROPERTIES COMPILE_OPTIONS "-mavx2;-mno-fma")
endif()
