#include "Classes/component/depends/MoreGames.h"

#include "Classes/component/depends/MenuSounds.h"
#include "framework/services/KVRMoreGameManager.h"
#include "framework/services/TQAudioUtil.h"

void showMoreGames() {
    KVRMoreGameManager::getInstance()->show(KVRMoreGameManager::Animation::Pop);
    TQAudioUtil::getInstance()->playEffect(kButtonSound, false);
}
