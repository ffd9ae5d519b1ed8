; The Windows installer of TQ Ranking, made by scripts/windows.sh:
;   makensis -DVERSION=<x.y.z> -DDIST=<gathered program> -DICON=<.ico> -DOUTFILE=<setup.exe>
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!define APP "TQ Ranking"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\TQ Ranking"
!define PROGID "TQRanking.Event"

Name "${APP} ${VERSION}"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$PROGRAMFILES64\${APP}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails nevershow

!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Italian"
!insertmacro MUI_LANGUAGE "English"

Function .onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Section "TQ Ranking"
    SetOutPath "$INSTDIR"
    File /r "${DIST}\*.*"
    File "/oname=tq-ranking.ico" "${ICON}"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateShortCut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\tq-ranking.exe" "" "$INSTDIR\tq-ranking.ico" 0

    ; Offered for .json files without taking them over: Windows associates only the last
    ; extension, so the station is one of the programs of "Open with".
    WriteRegStr HKLM "Software\Classes\${PROGID}" "" "TQ Ranking event"
    WriteRegStr HKLM "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\tq-ranking.ico"
    WriteRegStr HKLM "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\tq-ranking.exe" "%1"'
    WriteRegStr HKLM "Software\Classes\.json\OpenWithProgids" "${PROGID}" ""
    WriteRegStr HKLM "Software\Classes\Applications\tq-ranking.exe\shell\open\command" "" '"$INSTDIR\tq-ranking.exe" "%1"'
    WriteRegStr HKLM "Software\Classes\Applications\tq-ranking.exe\SupportedTypes" ".json" ""

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${APP}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "TQ Ranking maintainers"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tq-ranking.ico"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\${APP}.lnk"
    DeleteRegValue HKLM "Software\Classes\.json\OpenWithProgids" "${PROGID}"
    DeleteRegKey HKLM "Software\Classes\${PROGID}"
    DeleteRegKey HKLM "Software\Classes\Applications\tq-ranking.exe"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    ; Only what the installer put there: event files are never kept in the program's folder,
    ; but a folder the operator filled is not swept away.
    RMDir /r "$INSTDIR\platforms"
    RMDir /r "$INSTDIR\translations"
    Delete "$INSTDIR\*.dll"
    Delete "$INSTDIR\tq-ranking.exe"
    Delete "$INSTDIR\tq-ranking-cli.exe"
    Delete "$INSTDIR\tq-ranking.ico"
    Delete "$INSTDIR\TQ Ranking.png"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
SectionEnd
