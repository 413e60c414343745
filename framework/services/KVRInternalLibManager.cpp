/*
 * Answers system requests with picture panels, log lines and PNG files in the writable folder.
 * Panels go through showServicePanel, so they appear only once a shower is set. An album save is
 * finished, and its outcome passed to onDone, before saveToAlbum returns.
 */
#include "framework/services/KVRInternalLibManager.h"

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/render/Image.h"
#include "framework/services/ServicePanel.h"

using namespace engine;

namespace {

// With x_1.png and x_2.png present, the name x gives x_3.png. Nothing is reserved: until that file
// is written, another call returns the same path.
std::string freeAlbumPath(const std::string& name) {
    for (int number = 1;; ++number) {
        const std::string path =
            files().getWritablePath() + format("%s_%d.png", name.c_str(), number);
        if (!files().exists(path)) return path;
    }
}

}  // namespace

KVRInternalLibManager* KVRInternalLibManager::getInstance() {
    // Never deleted, so it can still be used while other statics are being destroyed.
    static auto* const instance = new KVRInternalLibManager;
    return instance;
}

void KVRInternalLibManager::rateUs() {
    showServicePanel("ui/services/rate_panel.png");
}

void KVRInternalLibManager::popAlertDialog(const std::string& text) {
    logLine("Alert: %s", text.c_str());
    // The text must match exactly; any other alert is only logged.
    if (text == kSavedAlert) showServicePanel("ui/services/alert_saved.png");
    if (text == kFailedAlert) showServicePanel("ui/services/alert_failed.png");
}

void KVRInternalLibManager::saveToAlbum(const Image* image, const std::function<void(bool)>& onDone,
                                        const std::string& name) {
    // A null image counts as a failed save, and no path is searched for.
    const bool saved = image && image->savePng(freeAlbumPath(name));
    if (onDone) onDone(saved);
}

void KVRInternalLibManager::sendEmailAndFilePic(const std::string& subject, const std::string& body,
                                                const std::string& picturePath) {
    logLine("E-mail \"%s\" with the picture %s: %s", subject.c_str(), picturePath.c_str(),
            body.c_str());
}
