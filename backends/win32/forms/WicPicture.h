#pragma once

#include "backends/win32/forms/Win32Api.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include <wincodec.h>

namespace forms::win32 {

// WIC's factory of decoders, encoders and converters.
ComPtr<IWICImagingFactory> wicFactory();

// The first frame of a picture through WIC, its size known before any pixel
// is decoded. Every failure throws std::runtime_error with WIC's reason.
class WicPicture {
public:
    // The picture in a file (its path as the system takes it), or in one
    // built into the program: `resource` names it (resourceName).
    static WicPicture fromFile(const std::wstring& file);
    static WicPicture fromResource(const std::wstring& resource);
    // The bytes of a picture file, which must outlive the object.
    static WicPicture fromBytes(std::string_view bytes);

    UINT width() const { return m_width; }
    UINT height() const { return m_height; }
    IWICImagingFactory& factory() const { return *m_factory.get(); }
    IWICBitmapSource& frame() const { return *m_frame.get(); }

    // The source's pixels as 32-bit words in WIC's `format` (BGRA byte order
    // on a little-endian machine: 0xAARRGGBB words), rows top-down.
    static std::vector<std::uint32_t> pixels(
        IWICImagingFactory& factory, IWICBitmapSource& source, const GUID& format, UINT width, UINT height);

    WicPicture(WicPicture&&) = default;

private:
    WicPicture();
    void openFrame();

    ComPtr<IWICImagingFactory> m_factory;
    // For a picture in memory: the stream the decoder reads.
    ComPtr<IWICStream> m_stream;
    ComPtr<IWICBitmapDecoder> m_decoder;
    ComPtr<IWICBitmapFrameDecode> m_frame;
    UINT m_width = 0;
    UINT m_height = 0;
};

// A failed COM call: throws std::runtime_error with `what` and the call's text.
void checkCom(HRESULT result, const char* what);

} // namespace forms::win32
