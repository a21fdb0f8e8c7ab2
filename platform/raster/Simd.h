#pragma once

// Hot pixel loops are written with the compiler's portable vector types; on
// x86-64 GCC also builds an AVX2 copy of them and picks one at load time.
// That choice is an ifunc, which only ELF has: a PE build (Windows) keeps the
// default copy alone.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__ELF__)
#define RASTER_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define RASTER_VECTOR_CLONES
#endif

#if defined(__GNUC__)
#define RASTER_ALWAYS_INLINE inline __attribute__((always_inline))
#else
#define RASTER_ALWAYS_INLINE inline
#endif

#if defined(__clang__)
#define RASTER_SHUFFLE_BYTES(vector, ...) __builtin_shufflevector(vector, vector, __VA_ARGS__)
#define RASTER_HAS_VECTORS 1
#elif defined(__GNUC__)
#define RASTER_SHUFFLE_BYTES(vector, ...) __builtin_shuffle(vector, ByteVector{__VA_ARGS__})
#define RASTER_HAS_VECTORS 1
#else
#define RASTER_HAS_VECTORS 0
#endif
