/*
 * Turns a Picture block into a picture and back. Reading checks the shape of the block first, then
 * takes the picture from Data or from a File in the picture folder; both ways end in
 * decodeChecked, which reports codec errors at the design's line. Writing uses Data, so the result
 * needs no file beside the design.
 */
#include "platform/host/PictureBlock.h"

#include "platform/design/DesignText.h"
#include "platform/host/Base64.h"

#include <functional>

namespace forms::host {

namespace {

// A file name that stays inside the picture folder: relative, with '/' alone
// between its parts, never climbing above the folder.
bool staysInside(const std::string& name)
{
    // A leading ':' is refused because Qt takes names that begin with ":/" as its built-in
    // resources, and a backslash because it separates folders on Windows.
    if (name.empty() || name.find('\\') != std::string::npos || name.front() == ':' || name.front() == '/')
        return false;
    const std::filesystem::path path(std::u8string(name.begin(), name.end()));
    if (path.has_root_path())
        return false;
    // Normalising settles the inner steps first: "icons/../star.xpm" becomes "star.xpm" and
    // passes, while "icons/../../star.xpm" becomes "../star.xpm" and is refused.
    const std::filesystem::path normal = path.lexically_normal();
    return normal.empty() || *normal.begin() != "..";
}

std::string shown(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

PictureRef decodeChecked(const DesignNode& block, int line, const std::string& key, const std::string& what,
    const std::function<PictureRef()>& decode)
{
    // TooLarge derives from std::runtime_error, so it has to be caught first; in the other order
    // the message would lose the picture's size.
    try {
        return decode();
    } catch (const PictureCodec::TooLarge& large) {
        block.fail(line, key,
            what + " is " + std::to_string(large.width) + " x " + std::to_string(large.height) +
                " pixels; a picture may be at most " + std::to_string(MaxPictureSide) + " x " +
                std::to_string(MaxPictureSide));
    } catch (const std::runtime_error& error) {
        block.fail(line, key, what + " cannot be read as a picture: " + error.what());
    }
}

} // namespace

PictureRef pictureFromBlock(const DesignNode& block, const std::filesystem::path& pictureFolder, PictureCodec& codec)
{
    const std::string& key = block.name();
    if (!block.isKind("Picture"))
        block.fail(block.line(), key, "expected a Picture block, found a " + block.kind() + " block");
    if (!block.children().empty()) {
        const DesignNode& child = block.children().front();
        child.fail(child.line(), key, "a picture holds no blocks");
    }
    block.expectOnlyKeys({"File", "Data"});
    const DesignValue* file = block.find("File");
    const DesignValue* data = block.find("Data");
    if (file && data)
        block.fail(data->line, key, "give either File or Data, not both");
    if (!file && !data)
        block.fail(block.line(), key, "the picture names no File");

    if (data) {
        const std::optional<std::string> bytes = fromBase64(block.text("Data"));
        // Empty bytes are refused here, before the codec is asked to decode them.
        if (!bytes || bytes->empty())
            block.fail(data->line, key, "Data is not a picture in base64");
        return decodeChecked(block, data->line, key, "Data", [&] { return codec.decode(*bytes, MaxPictureSide); });
    }

    const std::string name = block.text("File");
    // The design names a picture beside itself; it does not get to point
    // anywhere else on the disk.
    if (!staysInside(name))
        block.fail(file->line, key, "File " + file->written + " is not a file name inside the design's folder");
    // Normalised as in staysInside, so the path that is opened is the one that was checked.
    const std::filesystem::path path =
        pictureFolder / std::filesystem::path(std::u8string(name.begin(), name.end())).lexically_normal();
    // The preferred separators are for the message only; the codec gets path itself.
    const std::string what = "the picture file " + shown(path.lexically_normal().make_preferred());
    if (!codec.isFile(path))
        block.fail(file->line, key, what + " does not exist");
    return decodeChecked(block, file->line, key, what, [&] { return codec.readFile(path, MaxPictureSide); });
}

DesignNode pictureBlock(
    const raster::Picture& picture, const std::string& name, const std::string& design, PictureCodec& codec)
{
    DesignNode block(design, 0, "Picture", name);
    block.addProperty("Data", textValue(toBase64(codec.encodePng(picture))));
    return block;
}

} // namespace forms::host
