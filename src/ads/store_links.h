// The two store pages a game's menu links to, with the ids of the settings file, and their web pages.
#pragma once

#include <string>

namespace engine {
class Runtime;
}

/// Opens this game's page in the platform's store ("market://details?id=" and the package id).
void openGameStorePage(engine::Runtime& runtime);
/// Opens the studio's page of games in the store ("market://developer?id=" and the developer id).
void openDeveloperStorePage(engine::Runtime& runtime);

/// The store's web page for a store link ("market://details?id=" or "market://developer?id="), for
/// systems without a store application (desktops); any other link as it is.
std::string storeWebPage(const std::string& url);
