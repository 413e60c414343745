#pragma once

#include "Classes/scene/station/Station.h"

/// The base of the four stations that offer items in a grid: style, dye, decoration and make-up.
/// They share the model, the grid and the way they come in.
class GridStation : public Station<MakeUpLayer> {
public:
    ~GridStation() override;

    /// The tool's place on that page of the strip, from 1; 0 when it is not there.
    int getToolIndexInPage(const Tool* tool, int page) const;

protected:
    /// For a station's maker: starts decoding the pictures that the station with that background
    /// and tool table loads as it is built, but for those of her hair.
    static void preparePictures(const std::string& background, const std::string& table);
    /// Builds all but the tool strip: layout, model, grid, background, button bar and listeners.
    void initStation(const std::string& background);
    /// Opening the bar's settings list hides the grid.
    void initUI() override;
    /// Builds the strip, with `toolClick` as its click hook.
    void initTool(const StripSetup& setup);

    void initModel() override;
    /// Dresses the model with her body, her hair and its saved highlights.
    void replaceModel() override;
    void initSaveBoneNames(BoneNames& /*names*/) override {}
    /// Whether there is a model. Logs when there is none.
    bool expectModel() const;

    void initGridAndAdapter() override;
    void changeGridData(const std::string& type) override;
    void showGrid() override;
    /// Also lets go of the current tool, unless `keepsToolWhenGridHides`.
    void hideGrid() override;
    virtual bool keepsToolWhenGridHides() const { return false; }
    /// For a tool that goes into use: shows its items, unless they were the last shown this way.
    void openGridFor(const Tool& tool);

    /// Brings the bar and the layout in, then scrolls the strip to its first page in that time. The
    /// strip is locked meanwhile. Answers false, doing nothing, from the second call on.
    bool playEntry(float scrollSeconds = 0.5f);
    /// The stations ignore their tools while this is so.
    bool isLayoutPlaying() const { return getActionTimeLine()->isPlaying(); }
    /// Stardust that sweeps down the model.
    void playPowderBurst();
    /// The same, with a chime.
    void playPowderBurstWithSound();

    /// The item type that `openGridFor` showed last, for as long as the grid holds it.
    std::string gridType;
    /// Whether the grid was last asked to show.
    bool gridWanted = false;

private:
    void slideGridIn();

    /// A visible grid is about to slide in again.
    bool gridBusy = false;
    bool entered = false;
};
