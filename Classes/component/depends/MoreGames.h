#pragma once

/// What a more-games button does, on the title and in the button bar alike.
void showMoreGames();
