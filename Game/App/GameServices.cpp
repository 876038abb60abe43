// GameServices: the bundle of the program's one-instance objects.
#include "Game/App/GameServices.h"

#include "Game/Board/Random.h"
#include "Game/Data/BestTimes.h"
#include "Game/Data/GameStats.h"
#include "Game/Definitions/IniReader.h"
#include "Game/Resource/ResourceSystem.h"
#include "Game/Sound/SoundEvents.h"
#include "MDevice/MDeviceLib/Graphics/GraphicsSystem.h"

// Binds each reference to its class's single instance; a braced list is evaluated left to right,
// so instances not made yet are created in member order.
GameServices GameServices::FromInstances()
{
    return GameServices{CIniReader::Instance(),   CResourceSystem::Instance(), CGraphicsSystem::Instance(),
                        CSoundEvents::Instance(), CRandom::Instance(),         CBestTimes::Instance(),
                        CGameStats::Instance()};
}
