#pragma once

#include <functional>
#include <string>

namespace engine {
class Image;
}

/// The device's system functions, as a desktop without a network can offer them.
class KVRInternalLibManager {
public:
    // The alerts that have a picture of their own, for players who can't read.
    static constexpr const char* kSavedAlert = "Save Successfully!";
    static constexpr const char* kFailedAlert = "Save Failed!";

    static KVRInternalLibManager* getInstance();
    virtual ~KVRInternalLibManager() = default;

    /// Shows a picture panel.
    virtual void rateUs();
    /// Logs the text and shows its picture, if it has one.
    virtual void popAlertDialog(const std::string& text);
    /// Writes "NAME_1.png", or the first such number that is free, into the user's data folder.
    virtual void saveToAlbum(const engine::Image* image, const std::function<void(bool)>& onDone,
                             const std::string& name);
    /// Sends nothing: it logs the message and where its picture is.
    virtual void sendEmailAndFilePic(const std::string& subject, const std::string& body,
                                     const std::string& picturePath);
};
