// The manifest as the platform reads it out of launcher.exe (resource type
// 24, id 1). Windows virtualises a protected install folder for the
// launcher only when the manifest requests no execution level, and a
// program without one that looks like an installer is elevated instead.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "base/Text.h"
#include "tests/support/RunningProgram.h"

namespace {

std::string launcherPath;

// The module loaded as data only, for its resources.
class ResourceModule {
 public:
  explicit ResourceModule(const std::string& path)
      : module_(LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
  ~ResourceModule() {
    if (module_) FreeLibrary(module_);
  }
  ResourceModule(const ResourceModule&) = delete;
  ResourceModule& operator=(const ResourceModule&) = delete;

  // The bytes of one resource; empty when there is none.
  std::string Bytes(LPCSTR type, LPCSTR name) const {
    HRSRC found = module_ ? FindResourceA(module_, name, type) : nullptr;
    HGLOBAL loaded = found ? LoadResource(module_, found) : nullptr;
    if (!loaded) return {};
    return std::string(static_cast<const char*>(LockResource(loaded)), SizeofResource(module_, found));
  }

 private:
  HMODULE module_;
};

// The activation context that the platform builds from the manifest when it
// starts the program.
class ManifestContext {
 public:
  explicit ManifestContext(const std::string& path) {
    ACTCTXA context = {};
    context.cbSize = sizeof context;
    context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    context.lpSource = path.c_str();
    context.lpResourceName = CREATEPROCESS_MANIFEST_RESOURCE_ID;
    handle_ = CreateActCtxA(&context);
  }
  ~ManifestContext() {
    if (handle_ != INVALID_HANDLE_VALUE) ReleaseActCtx(handle_);
  }
  ManifestContext(const ManifestContext&) = delete;
  ManifestContext& operator=(const ManifestContext&) = delete;

  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Handle() const { return handle_; }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

TEST(LauncherManifest, RequestsNoExecutionLevelSoWindowsVirtualisesItLikeTheGame) {
  ManifestContext manifest(launcherPath);
  ASSERT_TRUE(manifest.Valid()) << "the platform cannot read the manifest: " << GetLastError();
  ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION runLevel = {};
  ASSERT_TRUE(QueryActCtxW(0, manifest.Handle(), nullptr, RunlevelInformationInActivationContext, &runLevel,
                           sizeof runLevel, nullptr));
  EXPECT_EQ(runLevel.RunLevel, ACTCTX_RUN_LEVEL_UNSPECIFIED);
  EXPECT_EQ(runLevel.UiAccess, 0u);
}

TEST(LauncherManifest, KeepsTheSystemCodePage) {
  // File names go through the wide calls; a UTF-8 code page would change
  // how the settings file's bytes are read and written.
  ManifestContext manifest(launcherPath);
  ASSERT_TRUE(manifest.Valid());
  WCHAR value[64] = {};
  EXPECT_FALSE(QueryActCtxSettingsW(0, manifest.Handle(), L"http://schemas.microsoft.com/SMI/2019/WindowsSettings",
                                    L"activeCodePage", value, std::size(value), nullptr))
      << "activeCodePage is set";
}

TEST(LauncherManifest, NothingInItMakesWindowsTakeItForAnInstaller) {
  ResourceModule launcher(launcherPath);
  const std::string manifest = launcher.Bytes(RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID);
  ASSERT_NE(manifest.find("<assembly"), std::string::npos) << "no manifest resource 1";
  const std::string version = launcher.Bytes(RT_VERSION, MAKEINTRESOURCEA(VS_VERSION_INFO));
  ASSERT_FALSE(version.empty());
  // The version strings are UTF-16: keep their letters only.
  std::string versionText;
  for (size_t i = 0; i + 1 < version.size(); i += 2) {
    if (version[i + 1] == 0 && version[i] >= 32) versionText += version[i];
  }
  ASSERT_NE(versionText.find("Kestrane Launcher"), std::string::npos);
  // The keywords by which Windows detects an installer in a program
  // without a requested execution level, and elevates it.
  for (const char* keyword : {"install", "setup", "update", "patch"}) {
    EXPECT_EQ(LowerCase(manifest).find(keyword), std::string::npos) << keyword;
    EXPECT_EQ(LowerCase(versionText).find(keyword), std::string::npos) << keyword;
    EXPECT_EQ(LowerCase(launcherPath.substr(launcherPath.rfind('\\') + 1)).find(keyword), std::string::npos);
  }
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc < 2) return 2;
  launcherPath = WindowsPath(argv[1]);
  return RUN_ALL_TESTS();
}
