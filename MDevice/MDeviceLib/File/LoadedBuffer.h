// The one loaded buffer a file object holds, handed out by LoadFile and freed or given away by
// FreeFileData.
#pragma once

#include <cstddef>
#include <memory>

namespace pw {

class LoadedBuffer {
public:
    // Frees the current buffer and makes a new one of size bytes (at least one byte, so an empty
    // file still gets a pointer).
    unsigned char* Allocate(size_t size)
    {
        m_data.reset();
        m_data.reset(new unsigned char[size == 0 ? 1 : size]);
        return m_data.get();
    }
    // release true frees; false gives the buffer to the caller, who frees it with delete[].
    void Free(bool release)
    {
        if (release)
            m_data.reset();
        else
            (void)m_data.release();
    }
    unsigned char* Get() const { return m_data.get(); }

private:
    std::unique_ptr<unsigned char[]> m_data;
};

}  // namespace pw
