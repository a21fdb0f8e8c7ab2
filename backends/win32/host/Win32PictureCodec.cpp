#include "backends/win32/host/Win32PictureCodec.h"

#include "backends/win32/forms/WicPicture.h"

#include <algorithm>
#include <climits>
#include <objidl.h>
#include <stdexcept>

namespace forms::host {

namespace {

using forms::win32::checkCom;
using forms::win32::ComPtr;
using forms::win32::WicPicture;

std::wstring resourceOf(const std::filesystem::path& file)
{
    return forms::win32::resourceName(::win32::toUtf8(file.wstring()));
}

// The size is read from the picture's header: nothing larger is decoded.
// Straight BGRA bytes are straight 0xAARRGGBB words on a little-endian
// machine.
PictureRef picture(const WicPicture& decoded, int maxSide)
{
    const UINT width = decoded.width();
    const UINT height = decoded.height();
    if (width > UINT(maxSide) || height > UINT(maxSide))
        throw PictureCodec::TooLarge(int(std::min<UINT>(width, INT_MAX)), int(std::min<UINT>(height, INT_MAX)));
    return std::make_shared<const raster::Picture>(std::int32_t(width), std::int32_t(height),
        WicPicture::pixels(decoded.factory(), decoded.frame(), GUID_WICPixelFormat32bppBGRA, width, height));
}

} // namespace

bool Win32PictureCodec::isFile(const std::filesystem::path& file)
{
    const std::wstring resource = resourceOf(file);
    if (!resource.empty())
        return forms::win32::rcdata(resource).found;
    const DWORD attributes = ::GetFileAttributesW(file.wstring().c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

PictureRef Win32PictureCodec::readFile(const std::filesystem::path& file, int maxSide)
{
    const std::wstring resource = resourceOf(file);
    return picture(
        resource.empty() ? WicPicture::fromFile(file.wstring()) : WicPicture::fromResource(resource), maxSide);
}

PictureRef Win32PictureCodec::decode(std::string_view bytes, int maxSide)
{
    return picture(WicPicture::fromBytes(bytes), maxSide);
}

std::string Win32PictureCodec::encodePng(const raster::Picture& picture)
{
    const UINT width = UINT(picture.width());
    const UINT height = UINT(picture.height());
    std::vector<std::uint32_t> words;
    words.reserve(std::size_t(width) * height);
    for (std::int32_t y = 0; y < picture.height(); ++y)
        for (std::int32_t x = 0; x < picture.width(); ++x)
            words.push_back(picture.argb(x, y));

    const ComPtr<IWICImagingFactory> factory = forms::win32::wicFactory();
    ComPtr<IStream> stream;
    checkCom(::CreateStreamOnHGlobal(nullptr, TRUE, stream.put()), "no stream for the PNG");
    ComPtr<IWICBitmapEncoder> encoder;
    checkCom(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.put()), "no PNG writer");
    checkCom(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache), "the PNG writer cannot start");
    ComPtr<IWICBitmapFrameEncode> frame;
    ComPtr<IPropertyBag2> options;
    checkCom(encoder->CreateNewFrame(frame.put(), options.put()), "no PNG frame");
    checkCom(frame->Initialize(options.get()), "the PNG frame cannot start");
    checkCom(frame->SetSize(width, height), "the PNG frame takes no such size");
    // The writer may pick another format (the closest it writes); the source
    // is then converted to it.
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
    checkCom(frame->SetPixelFormat(&format), "the PNG frame takes no pixel format");
    ComPtr<IWICBitmap> bitmap;
    checkCom(factory->CreateBitmapFromMemory(width, height, GUID_WICPixelFormat32bppBGRA, width * 4,
                 UINT(words.size() * 4), reinterpret_cast<BYTE*>(words.data()), bitmap.put()),
        "the picture cannot be handed to the PNG writer");
    checkCom(frame->WriteSource(bitmap.get(), nullptr), "the picture cannot be written as PNG");
    checkCom(frame->Commit(), "the PNG frame cannot be finished");
    checkCom(encoder->Commit(), "the PNG cannot be finished");

    STATSTG status{};
    checkCom(stream->Stat(&status, STATFLAG_NONAME), "the PNG's size is unknown");
    HGLOBAL memory = nullptr;
    checkCom(::GetHGlobalFromStream(stream.get(), &memory), "the PNG's bytes cannot be reached");
    const void* bytes = ::GlobalLock(memory);
    if (!bytes)
        throw std::runtime_error("the PNG's bytes cannot be reached: " + ::win32::systemMessage(::GetLastError()));
    std::string png(static_cast<const char*>(bytes), std::size_t(status.cbSize.QuadPart));
    ::GlobalUnlock(memory);
    return png;
}

PictureCodec& win32PictureCodec()
{
    static Win32PictureCodec codec;
    return codec;
}

} // namespace forms::host
