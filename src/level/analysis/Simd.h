#pragma once

// Marks a hot loop to be built twice on x86-64, for AVX2 and for the baseline, with the better one
// picked at load time. Neither build fuses multiply and add, so both give the same bits.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define VEXLO_WIDEST_SIMD __attribute__((target_clones("avx2", "default")))
#else
#define VEXLO_WIDEST_SIMD
#endif
