#include "backends/win32/forms/WicPicture.h"

#include <stdexcept>

namespace forms::win32 {

void checkCom(HRESULT result, const char* what)
{
    if (FAILED(result))
        throw std::runtime_error(std::string(what) + ": " + comMessage(result));
}

ComPtr<IWICImagingFactory> wicFactory()
{
    ComPtr<IWICImagingFactory> factory;
    checkCom(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                 reinterpret_cast<void**>(factory.put())),
        "no picture library");
    return factory;
}

WicPicture::WicPicture()
    : m_factory(wicFactory())
{
}

WicPicture WicPicture::fromFile(const std::wstring& file)
{
    WicPicture picture;
    checkCom(picture.m_factory->CreateDecoderFromFilename(
                 file.c_str(), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand, picture.m_decoder.put()),
        "cannot be read");
    picture.openFrame();
    return picture;
}

WicPicture WicPicture::fromResource(const std::wstring& resource)
{
    const ResourceBytes bytes = rcdata(resource);
    if (!bytes.found)
        throw std::runtime_error("the program holds no such resource");
    return fromBytes(std::string_view(reinterpret_cast<const char*>(bytes.data), bytes.size));
}

WicPicture WicPicture::fromBytes(std::string_view bytes)
{
    WicPicture picture;
    checkCom(picture.m_factory->CreateStream(picture.m_stream.put()), "no picture stream");
    // WIC reads the bytes and never writes them.
    checkCom(picture.m_stream->InitializeFromMemory(
                 reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())), DWORD(bytes.size())),
        "no picture stream");
    checkCom(picture.m_factory->CreateDecoderFromStream(
                 picture.m_stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, picture.m_decoder.put()),
        "not a picture");
    picture.openFrame();
    return picture;
}

void WicPicture::openFrame()
{
    checkCom(m_decoder->GetFrame(0, m_frame.put()), "no picture in it");
    checkCom(m_frame->GetSize(&m_width, &m_height), "no picture size");
}

std::vector<std::uint32_t> WicPicture::pixels(
    IWICImagingFactory& factory, IWICBitmapSource& source, const GUID& format, UINT width, UINT height)
{
    ComPtr<IWICFormatConverter> converter;
    checkCom(factory.CreateFormatConverter(converter.put()), "no converter");
    checkCom(converter->Initialize(&source, format, WICBitmapDitherTypeNone, nullptr, 0, WICBitmapPaletteTypeCustom),
        "cannot be converted");
    std::vector<std::uint32_t> words(std::size_t(width) * height);
    checkCom(converter->CopyPixels(nullptr, width * 4, UINT(words.size() * 4), reinterpret_cast<BYTE*>(words.data())),
        "cannot be decoded");
    return words;
}

} // namespace forms::win32
