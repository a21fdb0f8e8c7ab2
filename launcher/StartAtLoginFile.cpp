#include "launcher/StartAtLoginFile.h"

#include "platform/files/FileReplace.h"
#include "platform/process/CommandLine.h"
#include "platform/runtime/TextOutput.h"
#include "platform/runtime/Utf8.h"

namespace launcher {

namespace {

constexpr std::string_view OverlayImage = "Quillomet.exe";

// A .reg file's string value: a backslash and a quote each take a backslash.
std::string regString(std::string_view text)
{
    std::string escaped;
    for (const char c : text) {
        if (c == '\\' || c == '"')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

} // namespace

std::string StartAtLoginFile::commandLine(std::string_view programFolder)
{
    std::string overlay(programFolder);
    if (!overlay.ends_with('\\'))
        overlay += '\\';
    overlay += OverlayImage;
    return process::joinCommandLine({overlay}) + ' ' + process::quoteWord(programFolder);
}

std::string StartAtLoginFile::bytes(std::string_view programFolder)
{
    const std::string text = "Windows Registry Editor Version 5.00\r\n"
                             "\r\n"
                             "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]\r\n"
                             "\"Quillomet\"=\"" +
        regString(commandLine(programFolder)) + "\"\r\n\r\n";
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : runtime::utf8::toUtf16(text)) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

void StartAtLoginFile::write(const std::filesystem::path& workingDir, const std::filesystem::path& programFolder)
{
    const std::u8string folder = std::filesystem::absolute(programFolder).make_preferred().u8string();
    const std::u8string name(Name.begin(), Name.end());
    try {
        files::replaceFile(workingDir / std::filesystem::path(name),
            bytes(std::string_view(reinterpret_cast<const char*>(folder.data()), folder.size())));
    } catch (const files::WriteError& error) {
        runtime::RunTimeError failure = runtime::TextOutput::errorFor(error);
        failure.addContext("Starting at login was not switched on.");
        throw failure;
    }
}

} // namespace launcher
