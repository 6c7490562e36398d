#pragma once
#include "Browser.h"
#include "Clipboard.h"
#include "FileDialog.h"
#include "Fonts.h"
#include "Http.h"
#include "Offerwall.h"
#include "Stores.h"
#include "Time.h"

#include <functional>
#include <memory>

// Everything the client needs from the device, handed to the application object.
struct Platform {
    HttpLoader *http = nullptr;
    Stores *stores = nullptr;
    Clock *clock = nullptr;
    Timers *timers = nullptr;
    FrameTicker *frames = nullptr;
    Random *random = nullptr;
    Browser *browser = nullptr;
    Offerwall *offerwall = nullptr;
    Clipboard *clipboard = nullptr;
    FileDialog *files = nullptr;
    std::function<void()> quit;
    bool touchInput = false;
    // The server base address (ADDRESS, ends with "/"). A build setting; the automation
    // driver and the tests point it at their own server.
    QString address;
};

// The real device: Qt timers and network, file stores with the keychain for secrets.
class QtPlatform {
public:
    QtPlatform();
    ~QtPlatform();
    Platform platform;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// Whether the QtWebEngine views can be used in this build (and prepares them: call before
// the application object of Qt is made).
bool prepareWebEngine();
bool webEngineBuilt();

// Chooses Qt Quick's software renderer when the system's OpenGL is a rasteriser on the CPU
// (call once the application object of Qt exists, before any window). Returns whether it did.
bool preferSoftwareSceneGraph();
