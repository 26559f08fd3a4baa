<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="de_DE">
<context>
    <name>QObject</name>
    <message>
        <source>&amp;Help...</source>
        <translation>&amp;Hilfe...</translation>
    </message>
    <message>
        <source>velmora Website</source>
        <translation>velmora-Website</translation>
    </message>
    <message>
        <source>Product Website...</source>
        <translation>Produkt-Website...</translation>
    </message>
    <message>
        <source>Additional Products...</source>
        <translation>Weitere Produkte...</translation>
    </message>
    <message>
        <source>Services &amp; Support...</source>
        <translation>Service und Support...</translation>
    </message>
    <message>
        <source>Product FAQs...</source>
        <translation>Häufige Fragen zum Produkt...</translation>
    </message>
    <message>
        <source>Send Feedback...</source>
        <translation>Feedback senden...</translation>
    </message>
    <message>
        <source>Subscribe to Free Newsletter...</source>
        <translation>Kostenlosen Newsletter abonnieren...</translation>
    </message>
    <message>
        <source>About Qt</source>
        <translation>Über Qt</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>k. A.</translation>
    </message>
    <message>
        <source>Do you want to save the changes made to the document "%1"?</source>
        <translation>Möchten Sie die Änderungen am Dokument „%1“ speichern?</translation>
    </message>
    <message>
        <source>Your changes will be lost if you don't save them.</source>
        <translation>Ihre Änderungen gehen verloren, wenn Sie sie nicht speichern.</translation>
    </message>
</context>
<context>
    <name>vrn::AuthenticationDialog</name>
    <message>
        <source>Authentication Required</source>
        <translation>Anmeldung erforderlich</translation>
    </message>
    <message>
        <source>To continue, you must log in to the HTTP proxy server.</source>
        <translation>Um fortzufahren, müssen Sie sich beim HTTP-Proxyserver anmelden.</translation>
    </message>
    <message>
        <source>Your password will be sent unencrypted.</source>
        <translation>Ihr Passwort wird unverschlüsselt gesendet.</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Benutzername:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Remember this password</source>
        <translation>Passwort merken</translation>
    </message>
</context>
<context>
    <name>vrn::HelpManager</name>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
</context>
<context>
    <name>vrn::MenuBar</name>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Options...</source>
        <translation>Optionen...</translation>
    </message>
    <message>
        <source>%1 Help...</source>
        <translation>%1-Hilfe...</translation>
    </message>
    <message>
        <source>Tutorials...</source>
        <translation>Anleitungen...</translation>
    </message>
    <message>
        <source>Subscribe to Free Newsletter...</source>
        <translation>Kostenlosen Newsletter abonnieren...</translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <translation>Nach Updates suchen...</translation>
    </message>
    <message>
        <source> Website...</source>
        <translation>-Website...</translation>
    </message>
    <message>
        <source>Additional Products...</source>
        <translation>Weitere Produkte...</translation>
    </message>
    <message>
        <source>Services and Support...</source>
        <translation>Service und Support...</translation>
    </message>
    <message>
        <source>Send Feedback...</source>
        <translation>Feedback senden...</translation>
    </message>
    <message>
        <source>Find us on Facebook...</source>
        <translation>Besuchen Sie uns auf Facebook...</translation>
    </message>
    <message>
        <source>Follow us on Twitter...</source>
        <translation>Folgen Sie uns auf Twitter...</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoomen</translation>
    </message>
    <message>
        <source>Bring All to Front</source>
        <translation>Alle nach vorne bringen</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Fenster</translation>
    </message>
</context>
<context>
    <name>vrn::NetworkPreferencePage</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Proxy</translation>
    </message>
    <message>
        <source>Direct connection to the internet</source>
        <translation>Direkte Verbindung zum Internet</translation>
    </message>
    <message>
        <source>Auto-detect proxy settings</source>
        <translation>Proxy-Einstellungen automatisch erkennen</translation>
    </message>
    <message>
        <source>Manual proxy configuration</source>
        <translation>Manuelle Proxy-Konfiguration</translation>
    </message>
    <message>
        <source>Web Proxy:</source>
        <translation>Web-Proxy:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Proxy server requires password</source>
        <translation>Proxyserver erfordert ein Passwort</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Benutzername:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Netzwerk</translation>
    </message>
    <message>
        <source>Network Settings</source>
        <translation>Netzwerkeinstellungen</translation>
    </message>
</context>
<context>
    <name>vrn::RecentFileHandler</name>
    <message>
        <source>Clear Menu</source>
        <translation>Menü leeren</translation>
    </message>
    <message>
        <source>Clear the recent files list</source>
        <translation>Liste der zuletzt geöffneten Dateien leeren</translation>
    </message>
</context>
<context>
    <name>vrn::SubscriptionService</name>
    <message>
        <source>Cannot subscribe newsletter! Please verify that you are connected to the Internet or try again later.</source>
        <translation>Der Newsletter kann nicht abonniert werden! Bitte prüfen Sie Ihre Internetverbindung oder versuchen Sie es später erneut.</translation>
    </message>
</context>
<context>
    <name>vrn::UpdatePreferencePage</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>%1 can automatically use your internet connection (when it is active) to search for new versions or updates.</source>
        <translation>%1 kann automatisch Ihre Internetverbindung nutzen (sofern sie aktiv ist), um nach neuen Versionen oder Updates zu suchen.</translation>
    </message>
    <message>
        <source>Automatically check for updates:</source>
        <translation>Updates automatisch suchen:</translation>
    </message>
    <message>
        <source>Check now...</source>
        <translation>Jetzt suchen...</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Monatlich</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>Wöchentlich</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Täglich</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Updates</translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>Software-Update</translation>
    </message>
</context>
<context>
    <name>vrn::UpdateService</name>
    <message>
        <source>Check for Updates...</source>
        <translation>Nach Updates suchen...</translation>
    </message>
    <message>
        <source>Check for software updates.</source>
        <translation>Nach Software-Updates suchen.</translation>
    </message>
    <message>
        <source>Please wait ... checking for updates.</source>
        <translation>Bitte warten ... Suche nach Updates.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>A new version of %1 is available!</source>
        <translation>Eine neue Version von %1 ist verfügbar!</translation>
    </message>
    <message>
        <source>The latest version of %1 is %2 (you have %3).

Click "OK" to visit the product web page. There you get detailed information and can download the new version.</source>
        <translation>Die neueste Version von %1 ist %2 (Sie haben %3).

Klicken Sie auf „OK“, um die Produktseite zu besuchen. Dort erhalten Sie ausführliche Informationen und können die neue Version herunterladen.</translation>
    </message>
    <message>
        <source>Your software is up to date.</source>
        <translation>Ihre Software ist auf dem neuesten Stand.</translation>
    </message>
    <message>
        <source>%1 (%2) is currently the newest version available.</source>
        <translation>%1 (%2) ist die derzeit neueste verfügbare Version.</translation>
    </message>
    <message>
        <source>Checking for an update failed.</source>
        <translation>Die Suche nach Updates ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>An error occurred in retrieving update information. Please try again later.</source>
        <translation>Beim Abrufen der Update-Informationen ist ein Fehler aufgetreten. Bitte versuchen Sie es später erneut.</translation>
    </message>
</context>
<context>
    <name>vrn::UpdateSession</name>
    <message>
        <source>The update address %1 is not a web address.</source>
        <translation>Die Update-Adresse %1 ist keine Webadresse.</translation>
    </message>
    <message>
        <source>The operation failed (%1).</source>
        <translation>Der Vorgang ist fehlgeschlagen (%1).</translation>
    </message>
    <message>
        <source>The update information is too large.</source>
        <translation>Die Update-Informationen sind zu groß.</translation>
    </message>
</context>
</TS>