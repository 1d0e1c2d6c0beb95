#pragma once
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsEditor, OSXEditor };

class Application {
public:
    static inline int targetFrameRate = -1;
    static bool isPlaying() { return true; }
    static RuntimePlatform platform() { return RuntimePlatform::LinuxPlayer; }
    static bool isEditor() { return false; }
    static bool isFocused();
    static std::string persistentDataPath();
    static std::string productName() { return "tamsel"; }
    static std::string version() { return "1.0.0"; }

    // Opens an http or https address in the desktop's browser, without a shell. Anything else is
    // refused with an error. Returns whether it was handed to the opener.
    static bool OpenURL(std::string_view url);
    // Asks the loop to stop after this frame; the quit notice goes out first.
    static void Quit();

    // Minimising the window pauses, restoring resumes; closing, SIGINT and SIGTERM quit.
    static void NotifyPause(bool paused);
    static void NotifyQuit();
    static void NotifyFocus(bool focused);

    static Event<bool> onPause;
    static Event<> quitting;
};

}  // namespace engine
