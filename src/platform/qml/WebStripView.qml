pragma ComponentBehavior: Bound
import QtQuick
import QtWebEngine
import Zavoni.Platform

// Draws one web strip: placed over its rectangle, loads its page, and asks the strip
// before every navigation so that links can be handed to the system browser.
WebEngineView {
    id: view
    required property WebStrip strip
    x: strip.rect.x
    y: strip.rect.y
    width: strip.rect.width
    height: strip.rect.height
    // A page that did not load leaves the band empty rather than showing the engine's error
    // page with its broken-page icon; the next page that loads shows again.
    property bool failed: false
    visible: strip.attached && !failed
    settings.localContentCanAccessFileUrls: false
    settings.localContentCanAccessRemoteUrls: false
    settings.javascriptCanOpenWindows: false
    // A strip is a fixed band of the stage: a desktop scroll bar has no place in it.
    settings.showScrollBars: false
    settings.errorPageEnabled: false

    property int serial: strip.loadSerial
    onSerialChanged: view.url = strip.url
    Component.onCompleted: if (strip.loadSerial > 0) view.url = strip.url

    // Out of a screen reader's tree while it shows no page (before its first load, or when the
    // page could not be loaded): an empty document is nothing to read.
    property bool showsPage: false
    Accessible.ignored: !view.showsPage || !view.visible
    activeFocusOnPress: view.showsPage

    onLoadingChanged: function(info) {
        view.showsPage = info.status === WebEngineView.LoadSucceededStatus
        if (info.status === WebEngineView.LoadSucceededStatus) {
            view.failed = false
            strip.loadFinished()
        } else if (info.status === WebEngineView.LoadFailedStatus) {
            view.failed = true
        }
    }
    function kindOf(type: int): int {
        switch (type) {
        case WebEngineNavigationRequest.LinkClickedNavigation: return WebStrip.LinkClicked
        case WebEngineNavigationRequest.FormSubmittedNavigation: return WebStrip.FormSubmitted
        case WebEngineNavigationRequest.TypedNavigation: return WebStrip.Typed
        case WebEngineNavigationRequest.ReloadNavigation: return WebStrip.Reload
        case WebEngineNavigationRequest.BackForwardNavigation: return WebStrip.BackForward
        case WebEngineNavigationRequest.RedirectNavigation: return WebStrip.Redirect
        default: return WebStrip.Other
        }
    }
    onNavigationRequested: function(request) {
        // A frame inside the page (an ad's iframe) is no change of the strip's location.
        if (!request.isMainFrame)
            return
        if (!strip.navigationRequested(request.url, view.kindOf(request.navigationType)))
            request.action = WebEngineNavigationRequest.IgnoreRequest
    }
    onNewWindowRequested: function(request) {
        // A link that wants a new window is a navigation out of the strip too; a window that a
        // script opens without a tap is not.
        strip.navigationRequested(request.requestedUrl,
                                  request.userInitiated ? WebStrip.NewWindowByUser : WebStrip.NewWindowByScript)
    }
}
