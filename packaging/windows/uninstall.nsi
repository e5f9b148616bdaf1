; The uninstaller, uninstall.exe beside the programs: a program of its own rather than NSIS's
; uninstaller, which hands the work to a copy of itself in the temporary folder and returns at
; once, so that "uninstall.exe /S" ended while the files were still there and left that copy
; (~nsu*.tmp) until the next restart. This one works where it stands and returns when all is
; gone: the files it installed, the Start menu entry, the uninstall key and, last, itself and
; its folder. A running program's file cannot be deleted, but it can be moved: it moves itself
; into the temporary folder, where a hidden command deletes it once it has ended (or Windows
; does at the next restart, should that fail).
; packaging/windows/package defines VERSION, ICON, FILES (what the installer put in place,
; made from the installed programs), OUTFILE, and SIGN where a key is given.
Unicode true
!ifdef SIGN
  !finalize `${SIGN} "%1"`
!endif
Target amd64-unicode
; Not solid: a solid program unpacks itself into a temporary file first.
SetCompressor lzma
RequestExecutionLevel admin

!include "MUI2.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zarvento"

Name "Zarvento ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "Zarvento ${VERSION}"
ShowInstDetails show

!define MUI_ICON "${ICON}"
; The Modern UI puts a blank after the caption, as the subcaption it leaves empty.
!define MUI_PAGE_CUSTOMFUNCTION_SHOW setCaption
!define MUI_INSTFILESPAGE_FINISHHEADER_TEXT "Desinstalação concluída"
!define MUI_INSTFILESPAGE_FINISHHEADER_SUBTEXT "O Zarvento foi removido; o arquivo de exercícios C:\zarvento\Exer.txt fica."
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_LANGUAGE "PortugueseBR"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "ProductName" "Zarvento"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "FileDescription" "Desinstalador do Zarvento"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "LegalCopyright" "(c) 2026 The Zarvento developers, MIT License"

Function .onInit
  SetRegView 64
  SetShellVarContext all
  StrCpy $INSTDIR $EXEDIR
  IfSilent asked
    MessageBox MB_YESNO|MB_ICONQUESTION "Remover o Zarvento ${VERSION} de $INSTDIR?$\n$\nO arquivo de exercícios C:\zarvento\Exer.txt fica." IDYES asked
    Abort
  asked:
FunctionEnd

Function setCaption
  SendMessage $HWNDPARENT ${WM_SETTEXT} 0 "STR:Desinstalação do Zarvento ${VERSION}"
FunctionEnd

; $1 is "alone" when nothing but the uninstaller is left in its folder.
Function aloneInFolder
  StrCpy $1 "alone"
  FindFirst $2 $3 "$INSTDIR\*"
  next:
    StrCmp $3 "" end
    StrCmp $3 "." skip
    StrCmp $3 ".." skip
    StrCmp $3 "$EXEFILE" skip
    StrCpy $1 "others"
    Goto end
  skip:
    FindNext $2 $3
    Goto next
  end:
  FindClose $2
FunctionEnd

; Only what the installer put there goes, so a folder chosen with other files in it keeps
; them; the exercise file in C:\zarvento is the operator's and stays.
Section
  Delete "$SMPROGRAMS\Zarvento.lnk"
  !include "${FILES}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"

  ; Out of its folder, under a name of its own in the temporary folder: the program file
  ; (Windows moves a running program's file on the same drive), or else the folder it is
  ; alone in (where the file stays put, as under Wine). Where neither moves, both go at the
  ; next restart.
  GetTempFileName $0
  Delete $0
  ClearErrors
  StrCpy $4 "del /f /q"
  Rename "$EXEPATH" $0
  IfErrors 0 moved
  Call aloneInFolder
  StrCmp $1 "alone" 0 atRestart
  ClearErrors
  StrCpy $4 "rmdir /s /q"
  Rename "$INSTDIR" $0
  IfErrors 0 moved
  atRestart:
    Delete /REBOOTOK "$EXEPATH"
    RMDir /REBOOTOK "$INSTDIR"
    Goto done
  moved:
  RMDir "$INSTDIR"
  ; cmd.exe deletes what moved once this process has let it go: after 1, 3, 7, 15, 31 and 63
  ; seconds; should it not, Windows does at the restart.
  StrCpy $5 `$4 "$0" 2>nul`
  StrCpy $6 "ping -n 2 127.0.0.1 >nul & $5"
  StrCpy $6 "$6 & ping -n 3 127.0.0.1 >nul & $5 & ping -n 5 127.0.0.1 >nul & $5"
  StrCpy $6 "$6 & ping -n 9 127.0.0.1 >nul & $5 & ping -n 17 127.0.0.1 >nul & $5"
  StrCpy $6 "$6 & ping -n 33 127.0.0.1 >nul & $5"
  ExecShell "open" "$SYSDIR\cmd.exe" "/d /c $6" SW_HIDE
  Delete /REBOOTOK "$0\$EXEFILE"
  RMDir /REBOOTOK "$0"
  Delete /REBOOTOK "$0"
  done:
SectionEnd
