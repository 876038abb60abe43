// The one place that picks a display implementation.
#include "MDirect/MDirectLib/Display/MDirectFactory.h"

#include "MDirect/MDirectLib/Display/private/MMemoryDDraw.h"
#include "MDirect/MDirectLib/Display/private/MSdlDDraw.h"

MDirectFactory& MDirectFactory::Instance()
{
    // A function-local static is built on the first call and then shared by every caller.
    static MDirectFactory factory;
    return factory;
}

MDDraw* MDirectFactory::CreateDDraw(void* window)
{
    // A null window means there is no screen, so the memory display is used. The caller owns the
    // object returned.
    if (!window) return CreateMemoryDDraw();
    return new MSdlDDraw();
}

MDDraw* MDirectFactory::CreateMemoryDDraw() { return new MMemoryDDraw(); }
