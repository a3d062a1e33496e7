"""The ad controller's piece of a scene: the object that holds the game's MOKADO.Ads. The ad ids are
not here: the controller reads them from assets/settings.json."""


def ads():
    """The objects the ad controller needs, to add to a scene's object list. An interstitial closed
    before any screen has said where the match goes resumes to the main menu, which leaves it alone."""
    return [{"name": "Ads", "components": [{"type": "MOKADO.Ads", "closeAdState": "GS_MAIN_MENU"}]}]
