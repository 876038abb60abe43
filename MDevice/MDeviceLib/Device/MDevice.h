// The engine root: owns every engine service, runs the frame loop, hands out the services.
#pragma once

class MApplication;
class MGraphics;
class MFile;
class MIniFile;
class MInputSys;
class WindowSys;
class MSoundSys;
class MGameAnimates;

class MDevice {
public:
    virtual ~MDevice() = default;
    // instance: unused on Linux (kept for the shape of the call). fileSysType 0 is the folder
    // file system, anything else the resource pack named "<appName>.qvt".
    virtual int Init(void* instance, const char* appName, int iconId, MApplication* application, int frameIntervalMs,
                     int fileSysType, int packOpenFlag, int gdiFlag) = 0;
    virtual MGraphics* GetGraphics() = 0;
    virtual MFile* GetMFile() = 0;
    virtual MIniFile* GetIniFile() = 0;
    virtual MInputSys* GetInputSys() = 0;
    virtual WindowSys* GetWindowSys() = 0;
    virtual MSoundSys* GetSoundSys() = 0;
    virtual void Run() = 0;
    virtual int OpenFileSys(int fileSysType, const char* packName, int openFlag) = 0;
    virtual int GetTime() = 0;
    virtual MGameAnimates* CreateGameAnimates(const char* scriptFile, const char* section) = 0;
    virtual void SetFrameInterval(int ms) = 0;
};

// The one device, constructed on first call.
MDevice* GetMDevice();
