"""The two configuration records shipped with the game, in stored form
(member names and order as the records declare their fields)."""

EDITOR_FLAGS = ["isUnityIapSettingOpened", "isAdsSettingOpened", "isUnityAdsSettingOpened",
                "isUnityAdMobSettingOpened", "isGDPRSettingOpened", "isSharingOptionsOpened",
                "isGeneralOpened", "isAdsIapOpened", "isUIOpened", "isColorsOpened"]

THEME_KEYS = ["Primary", "Secondary", "DarkText", "Neutral", "LightText",
              "Normal", "Positive", "Light", "Negative", "Decorative"]

# Calm indigo/teal palette. LightText sits on Primary, Secondary, Normal, Positive and
# Negative; DarkText on Neutral, Light and Decorative (all at least 4.5:1).
THEME_HEX = {
    "Primary": "#3949AB", "Secondary": "#00796B", "DarkText": "#263238", "Neutral": "#ECEFF1",
    "LightText": "#FFFFFF", "Normal": "#546E7A", "Positive": "#2E7D32", "Light": "#FFF8E1",
    "Negative": "#C62828", "Decorative": "#FFB300",
}

# Soft backgrounds behind a level picture (drawn at reduced opacity).
LEVEL_HEX = ["#90CAF9", "#A5D6A7", "#FFCC80", "#CE93D8", "#80DEEA", "#F48FB1", "#FFF59D", "#BCAAA4"]


def colour(hex_text, alpha=1.0):
    value = hex_text.lstrip("#")
    r, g, b = (int(value[i:i + 2], 16) for i in (0, 2, 4))
    return {"r": round(r / 255, 4), "g": round(g / 255, 4), "b": round(b / 255, 4), "a": alpha}


def game_settings():
    record = {name: False for name in EDITOR_FLAGS}
    record.update([
        ("defaultWinReward", 20), ("solveTaskCost", 100), ("startCoins", 200),
        ("fullLettersCount", 16), ("isThirdRowRequired", False), ("addSecondLineAfterXLetters", 12),
        ("disableCharacters", False), ("disableFireworks", False),
        ("disablePictureMoveInWithHand", False), ("simplifiedWinPopup", False),
        ("withoutWinPopup", False), ("enableSubcategories", True), ("imageDescriptionButton", False),
        # Off in the shipped game: no debug buttons, and the save file is stored as hex text.
        ("debugButton", False), ("aboutButton", True), ("rightToLeftWords", False),
        # No advert network ships enabled, so the win screen must not offer an advert.
        ("multipleCoinsAdReward", False), ("coinsMultiplayer", 3),
        ("gpAppUrl", "https://example.com/glimpse/android"),
        ("iosAppUrl", "https://example.com/glimpse/ios"),
        ("enableEducation", True), ("backgroundIfWithoutImage", "ui/no_image"),
        ("useSimpleMenu", False),
        ("colors", [{"key": i, "color": colour(THEME_HEX[k])} for i, k in enumerate(THEME_KEYS)]),
        ("levelColors", [colour(h) for h in LEVEL_HEX]),
        # Pixel cells across the picture at each stage. At 8 a picture is a few blocks of its colours
        # (a crab, a whale, a penguin can be made out, a shrimp and a lobster not yet); 11 shows the
        # outline, 16 the details, 50 the whole picture.
        ("pixelateFirst", 8), ("pixelateSecond", 11), ("pixelateThird", 16), ("finalImage", 50),
        ("animationSpeed", 4.0), ("pixelateCost", 50), ("pen", "ui/pen"), ("erasureCost", 12),
        ("penFrequnecy", 0.15), ("huskFrequnecy", 3), ("gridSize", 5), ("aimSpeed", 6.0),
        ("disableAiming", False), ("plankCost", 6),
        ("firstBet", 20), ("secondBet", 30), ("thirdBet", 40), ("fourthBet", 50),
        ("useBets", False), ("deductCoinsWhenWrong", False),
        ("enableLevelLocking", True), ("unlockedAtStart", 1), ("mustBeAvailableAtLeast", 1),
        ("enableSubcategoryLocking", True), ("unlockedSubCategoriesAtStart", 2),
        ("subCategoriesMustBeAvailableAtLeast", 2),
        ("isRatePopupNeeded", True), ("afterEeachLevel", 10), ("isMoreGamesEnabled", False),
        ("moreGamesItems", []), ("googlePlaySaves", False), ("instaLoginGpGames", False),
        ("suggestToLoginToGPGamesAfterLevel", 10), ("GDPRconsent", False), ("consentOnStart", True),
        ("gdprButton", True), ("policyLink", "https://example.com/glimpse/privacy"),
        ("nonpersonalizedAds", False), ("sharing", False),
        ("unityAds", False), ("unityIap", False), ("adMob", False), ("isBanner", False),
        ("bannerOnTop", False), ("bannerEachLevel", 3), ("inAppProducts", []),
        ("disableAdsOnPurchase", False), ("unityAdsGooglePlay", ""), ("unityAdsApple", ""),
        ("unityAdsAndroidRewardedID", "Android_Rewarded"),
        ("unityAdsAndroidInterstitialID", "Android_Interstitial"),
        ("unityAdsAndroidBannerID", "Android_Banner"),
        ("unityAdsIosRewardedID", "IOS_Rewarded"), ("unityAdsIosInterstitialID", "IOS_Interstitial"),
        ("unityAdsIosBannerID", "IOS_Banner"), ("coinsAdReward", 50), ("showAdAfterLevel", 5),
        ("delayBetweenAds", "00:00:10"), ("useRewardSettingsFromConsole", False),
        ("adMobAndroidRewardedID", "ca-app-pub-3940256099942544/5224354917"),
        ("adMobAndroidInterstitialID", "ca-app-pub-3940256099942544/1033173712"),
        ("adMobAndroidBannerID", "ca-app-pub-3940256099942544/6300978111"),
        ("adMobIosRewardedID", "ca-app-pub-3940256099942544/1712485313"),
        ("adMobIosInterstitialID", "ca-app-pub-3940256099942544/4411468910"),
        ("adMobIosBannerID", "ca-app-pub-3940256099942544/2934735716"),
        # Solving the day's daily puzzle pays this once, in place of the level's own reward.
        ("dailyPuzzleReward", 100),
    ])
    return record


# The shipped settings with the test advertising network switched on, so a publisher can watch
# every advert of a run: an interstitial after every second level, a banner on every level, and
# the win screen's multiply offer.
ADS_PREVIEW_CHANGES = [
    ("unityAds", True), ("unityAdsGooglePlay", "glimpse-preview"), ("isBanner", True),
    ("bannerEachLevel", 1), ("showAdAfterLevel", 2), ("multipleCoinsAdReward", True),
]


def ads_preview_settings():
    record = game_settings()
    record.update(ADS_PREVIEW_CHANGES)
    return record


def loading_settings(texts):
    loading = texts["loading"]
    localizations = []
    for li, lang in enumerate(texts["languages"]):
        messages = {field: loading[field][li] for field in
                    ["defaultLoadingBarMessage", "startingMessage", "fileNotFoundMessage",
                     "unknownErrorMessage", "errorPopupTitle", "errorPopupReload", "errorPopupQuit"]}
        messages["localizedLoadingSteps"] = [
            {"type": step_type, "loadingMessage": per_lang[li][0], "errorMessage": per_lang[li][1]}
            for step_type, per_lang in enumerate(loading["steps"])]
        localizations.append({"name": lang["name"], "filename": lang["filename"], "messages": messages})
    return {
        "localizations": localizations,
        "isContentStoredOnWebServer": False,
        "httpStorageUrl": "https://example.com/glimpse-content",
        "checkInternetConnectionUrl": "https://www.example.com",
        "checkHostConnectionFile": "index.html",
        "remoteImagesExtension": "png",
    }
