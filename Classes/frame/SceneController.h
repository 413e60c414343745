#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Environment.h"
#include "engine/scene/Scene.h"
#include "framework/services/TQAudioUtil.h"

/// Keeps the loading screen up for a bounded time, then puts the destination in its place. While
/// the screen waits, the destination's pictures are made and then the destination itself is built,
/// so that the step that leaves the screen only starts the fade into it.
class SceneController : public engine::Object {
public:
    using SceneFactory = std::function<engine::Scene*()>;

    static SceneController* getInstance();

    /// Starts a hand-over with a short white fade into a loading scene that holds the layer.
    virtual void pushLoaing(engine::Node* layer);
    virtual void replaceLoaing(engine::Node* layer);
    virtual engine::Scene* getLoadingScene(engine::Node* layer);
    /// Starts a hand-over on top of the running scene, unless that is a fade or a loading scene.
    virtual void pushScene(engine::Scene* scene);
    /// Starts a hand-over, or restarts the wait of one that is under way.
    virtual void replaceScene(engine::Scene* scene);

    /// Builds the destination; null when none is set.
    virtual engine::Scene* getNextScene();
    /// A destination already built for the factory that it replaces is let go, never entered.
    virtual void setNextScene(SceneFactory factory);
    /// Names the pictures that the destination loads as it is built (`TextureCache::prepare`), so
    /// that they are decoded and made while the loading screen waits; it replaces any still
    /// pending.
    void setNextPictures(std::function<void()> prepare) { nextPictures_ = std::move(prepare); }
    /// The loading screen is up and the scene before it is gone: from the next step on, the
    /// destination's pictures are named, decoded on the texture cache's workers and made a few to a
    /// step; the step after the last of them builds the destination, which is kept until the
    /// screen is left. Where the screen is left first, the destination is built then, and what is
    /// not made by then is made as it asks for it.
    void prepareNextScene();
    /// A loading screen has gone: a destination built behind it and not handed over goes too.
    void loadingSceneLeft(const engine::Scene& loading);

    virtual void timeCheckSchedule(float seconds);
    /// The limits count the whole seconds that the clock has turned over, not the time passed.
    virtual float getLoadingMaxTime() const { return maxTime_; }
    virtual void setLoadingMaxTime(float seconds) { maxTime_ = seconds; }
    virtual float getLoadingMinTime() const { return minTime_; }
    virtual void setLoadingMinTime(float seconds) { minTime_ = seconds; }
    /// Leaves the loading scene. False, while a fade is running, means try again.
    virtual bool gotoNextScene();
    virtual void checkGotoNext();

    // Reports from the loading screen.

    void loadingComplete() { resourcesLoaded_ = true; }
    void resLoading() { resourcesLoaded_ = false; }
    /// Whether the loading screen is fully up, with nothing over it.
    void setAdClose(bool closed) { screenReady_ = closed; }
    void enterLoading() { inLoading_ = true; }
    void exitLoading() { inLoading_ = false; }
    bool isInloading() const { return inLoading_; }

private:
    SceneController();
    void startWaiting();
    /// One step of the work done ahead.
    void workAhead();
    /// Lets go of the destination built ahead, which was never entered.
    void dropBuiltScene();

    float maxTime_ = 5;
    float minTime_ = 2;
    SceneFactory nextScene_;
    std::function<void()> nextPictures_;
    /// What the next step of the work ahead does, once the pictures are named.
    enum class Ahead : std::uint8_t { MakePictures, Build, PrepareFade };
    Ahead ahead_ = Ahead::MakePictures;
    /// What the factory made while the loading screen waited: the destination, null when it made
    /// none, and the sounds that it asked for as it was built, which are heard as it is handed
    /// over.
    struct Built {
        engine::Ref<engine::Scene> scene;
        TQAudioUtil::Sounds sounds;
        /// The loading screen that it waits behind.
        engine::Weak<engine::Scene> behind;
    };
    std::optional<Built> built_;
    bool resourcesLoaded_ = false;
    bool minimumReached_ = false;
    bool screenReady_ = false;
    bool inLoading_ = false;
    engine::TimeOfDay startTime_;
    bool finished_ = false;
};
