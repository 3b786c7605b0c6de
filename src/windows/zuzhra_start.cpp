// The Start-menu entry's program on Windows: starts the console in a game
// folder of the user's own, Documents\ZUZhra-hra. The first time the folder is
// made from the sample files installed beside the program; an existing folder
// is never touched, so a game in progress is never overwritten.

#include <shlobj.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return fs::path(path).parent_path();
        }
        path.resize(path.size() * 2);
    }
}

fs::path DocumentsFolder() {
    PWSTR documents = nullptr;
    fs::path result;
    if (SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &documents) == S_OK)
        result = documents;
    CoTaskMemFree(documents);
    return result;
}

int Fail(const std::wstring& text) {
    MessageBoxW(nullptr, text.c_str(), L"ZUZhra", MB_OK | MB_ICONERROR);
    return 1;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const fs::path program = ProgramFolder();
    const fs::path documents = DocumentsFolder();
    if (documents.empty()) return Fail(L"Nelze najít složku Dokumenty.");
    const fs::path game = documents / L"ZUZhra-hra";

    std::error_code error;
    if (!fs::exists(game, error)) {
        // Made under another name and renamed at the end, so that a failed
        // copy never leaves a half-made game folder that the next start would
        // take as the user's own.
        const fs::path partial = documents / L"ZUZhra-hra.novy";
        fs::remove_all(partial, error);
        fs::create_directories(partial, error);
        for (const wchar_t* name : {L"ipcka.txt", L"vynosy.txt"}) {
            if (!error) fs::copy_file(program / L"examples" / name, partial / name, error);
        }
        if (!error) fs::rename(partial, game, error);
        if (error) return Fail(L"Nelze vytvořit herní složku " + game.wstring() + L".");
    }

    std::wstring command = L"\"" + (program / L"ZUZhra.exe").wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, game.c_str(),
                        &startup, &process))
        return Fail(L"Nelze spustit " + (program / L"ZUZhra.exe").wstring() + L".");
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}
