/*
 * Writes a small plist and picture, shows the emitter they describe, lets time pass, then counts
 * particles or reads single pixels. Expected positions follow from speed times time, give or take
 * 10 points for half a square. Damaged plists must give null and one report.
 */
#include "engine/particles/ParticleSystem.h"

#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class ParticleSystemTest : public EngineTest {
protected:
    /// Green squares of 20 points that live for a second without fading.
    ParticleSystem* showEmitter(const std::string& entries) {
        // The dot is white, so the green comes from the plist's colour.
        writePicture("effects/dot.png", 4, 4, {255, 255, 255, 255});
        writeFile("effects/dots.plist", R"(<plist><dict>
            <key>texture</key><string>dot.png</string> <key>startSize</key><real>20</real>
            <key>colors</key><string>#00ff00</string>
            <key>fadeIn</key><real>0</real> <key>fadeOut</key><real>0</real>)" +
                                            entries + "</dict></plist>");
        ParticleSystem* emitter = show(ParticleSystem::create("effects/dots.plist"));
        emitter->setPosition({100, 100});
        return emitter;
    }
};

TEST_F(ParticleSystemTest, EmitsForItsDurationAndLeavesWithItsLastParticle) {
    // Held weakly because the emitter goes away by itself, and a plain pointer could not tell.
    const Weak<ParticleSystem> emitter =
        showEmitter("<key>rate</key><real>60</real> <key>burst</key><integer>5</integer>");
    emitter->setDuration(0.5f);
    emitter->setAutoRemove(true);
    // The burst of 5 and half a second at 60 make 35, all still alive at 0.75. The last is born
    // near 0.5 and dies near 1.5, so the emitter stands at 1.35 and is gone by 1.6.
    wait(0.75f);
    EXPECT_NEAR(emitter->getParticleCount(), 35, 1);
    wait(0.6f);
    ASSERT_TRUE(emitter);
    wait(0.25f);
    EXPECT_FALSE(emitter);
}

TEST_F(ParticleSystemTest, ParticlesFlyOnFromWhereTheyWereBornUnlessAttached) {
    const std::string one = R"(<key>rate</key><real>0</real> <key>burst</key><integer>1</integer>
                               <key>speed</key><real>200</real>)";
    for (const bool attached : {false, true}) {
        ParticleSystem* emitter = showEmitter(one + (attached ? "<key>attached</key><true/>" : ""));
        // The particle is born in this step, before the emitter moves. Half a second at 200 then
        // takes it 100 points up, to y 200.
        step();
        emitter->setPosition({400, 100});
        wait(0.5f);
        EXPECT_EQ(pixelAt({100, 200}), attached ? kBare : kGreen);
        EXPECT_EQ(pixelAt({400, 200}), attached ? kGreen : kBare);
        emitter->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, AGapKeepsTheMiddleClearAndItsSidesFlyAwayFromIt) {
    // Born 60 to 100 points either side of the middle, flying every way at 100 points a second.
    ParticleSystem* emitter = showEmitter(R"(<key>rate</key><real>0</real>
        <key>burst</key><integer>400</integer> <key>maxParticles</key><integer>400</integer>
        <key>area</key><string>{100,10}</string> <key>gap</key><real>60</real>
        <key>speed</key><real>100</real> <key>angleVariance</key><real>180</real>)");
    emitter->setPosition({200, 100});
    wait(0.3f);
    EXPECT_EQ(pixelAt({200, 100}), kBare);
    // This is 35 points from the middle. A particle born at 60 and flying inwards for 0.3 seconds
    // would reach 30 and cover 20 to 40, so bare means that none does.
    EXPECT_EQ(pixelAt({165, 100}), kBare);
    EXPECT_EQ(pixelAt({120, 100}), kGreen);
    EXPECT_EQ(pixelAt({280, 100}), kGreen);
    emitter->removeFromParent();

    // A box given inside out is the same box.
    emitter = showEmitter(R"(<key>rate</key><real>0</real> <key>burst</key><integer>40</integer>
        <key>area</key><string>{-100,10}</string> <key>gap</key><real>60</real>)");
    emitter->setPosition({200, 100});
    wait(0.1f);
    EXPECT_EQ(pixelAt({200, 100}), kBare);
}

TEST_F(ParticleSystemTest, DamagedFilesAreReportedAndGiveNoEmitter) {
    // Empty, cut short, without a texture, and naming a picture that was never written.
    for (const char* content :
         {"", "<plist><dict>", "<plist><dict/></plist>",
          "<plist><dict><key>texture</key><string>x</string></dict></plist>"}) {
        missingFiles.clear();
        writeFile("bad.plist", content);
        EXPECT_EQ(ParticleSystem::create("bad.plist"), nullptr) << content;
        EXPECT_EQ(missingFiles.size(), 1u) << content;
    }
}

}  // namespace
