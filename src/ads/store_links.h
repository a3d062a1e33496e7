// The two store pages a game's menu links to, with the ids of the settings file.
#pragma once

namespace engine {
class Runtime;
}

/// Opens this game's page in the platform's store ("market://details?id=" and the package id).
void openGameStorePage(engine::Runtime& runtime);
/// Opens the studio's page of games in the store ("market://developer?id=" and the developer id).
void openDeveloperStorePage(engine::Runtime& runtime);
