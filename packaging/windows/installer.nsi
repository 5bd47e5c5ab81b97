; The Windows installer of scatter2d (Debian's makensis; make windows). Per user, no
; administrator's rights: the programs go to %LOCALAPPDATA%\Programs\scatter2d, a Start-menu
; folder holds an entry for each program of the list and one for the uninstaller, and
; "Apps & features" lists it. The uninstaller removes all of it.
;   makensis -DVERSION=V -DFILES=FOLDER -DPROGRAMS=programs.nsh -DDOCS=docs.nsh -DICON=ICON.ico
;            -DOUTFILE=SETUP.exe installer.nsi
; FOLDER holds scatter2d.exe, scatter2d-replay.exe and the texts; programs.nsh the lines
; !insertmacro Program "NAME" "TITLE" (packaging/windows/start_menu.cpp), docs.nsh the lines
; !insertmacro Doc "FILE" (README.txt, and the licence's texts where the project has them); ICON
; the programs' icon, the installer's and the uninstaller's too (the Start-menu entries show the
; program's own, the same).
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\scatter2d"
!define MENU "$SMPROGRAMS\scatter2d"

Name "scatter2d ${VERSION}"
Icon "${ICON}"
UninstallIcon "${ICON}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\scatter2d"
ShowInstDetails show

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "scatter2d"
  SetOutPath "$INSTDIR"
  File "${FILES}/scatter2d.exe"
  File "${FILES}/scatter2d-replay.exe"
  !macro Doc NAME
    File "${FILES}/${NAME}"
  !macroend
  !include "${DOCS}"
  !macroundef Doc
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The programs start in the user's documents, where PrintScreen puts its pictures.
  SetOutPath "$DOCUMENTS"
  CreateDirectory "${MENU}"
  !macro Program NAME TITLE
    CreateShortCut "${MENU}\${TITLE}.lnk" "$INSTDIR\scatter2d.exe" "--program ${NAME}" "$INSTDIR\scatter2d.exe" 0
  !macroend
  !include "${PROGRAMS}"
  !macroundef Program
  CreateShortCut "${MENU}\Uninstall scatter2d.lnk" "$INSTDIR\uninstall.exe" "" "$INSTDIR\uninstall.exe" 0

  WriteRegStr HKCU "${KEY}" "DisplayName" "scatter2d ${VERSION}"
  WriteRegStr HKCU "${KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${KEY}" "DisplayIcon" "$INSTDIR\scatter2d.exe"
  WriteRegStr HKCU "${KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  !macro Program NAME TITLE
    Delete "${MENU}\${TITLE}.lnk"
  !macroend
  !include "${PROGRAMS}"
  Delete "${MENU}\Uninstall scatter2d.lnk"
  RMDir "${MENU}"
  Delete "$INSTDIR\scatter2d.exe"
  Delete "$INSTDIR\scatter2d-replay.exe"
  !macro Doc NAME
    Delete "$INSTDIR\${NAME}"
  !macroend
  !include "${DOCS}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  RMDir "$LOCALAPPDATA\Programs"  ; made by the installer where it was not there: gone if empty
  DeleteRegKey HKCU "${KEY}"
  DeleteRegKey /ifempty HKCU "Software\Microsoft\Windows\CurrentVersion\Uninstall"
  ; The uninstaller runs from a copy of itself in the temporary folder, which Windows removes
  ; at its next start: the copy first, then its folder.
  Delete /REBOOTOK "$EXEPATH"
  RMDir /REBOOTOK "$EXEDIR"
SectionEnd
