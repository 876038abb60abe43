// The kernel set each kernel file defines. Only the kernel table (BlitKernels.cpp) reads them;
// everything else goes through the table.
#pragma once

#include "MDevice/MDeviceLib/Graphics/Blit/private/BlitKernels.h"

namespace pw::blit {

BlitKernelSet ReferenceKernelSet();
#if PAIRWICK_X86_KERNELS
BlitKernelSet Sse2KernelSet();
BlitKernelSet Avx2KernelSet();
#endif

}  // namespace pw::blit
