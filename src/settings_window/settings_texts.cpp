/*
 * Holds the settings window's words in five languages as compile-time tables, chooses one for a
 * Windows language identifier and fills numbered placeholders in its patterns. settingsTextsFor
 * reduces an identifier to its primary language and hands back a reference to one of the tables,
 * falling back to English. Patterns such as RangeLabel stay whole sentences or labels with {1} to
 * {9} inside, so each language decides its own word order; fillIn puts the values in, and
 * rangeLabel uses it to build a number box's label. The tables are constants with static storage,
 * so references to them stay valid for the whole run and no caller owns or frees anything.
 */
#include "settings_window/settings_texts.h"

#include "settings_window/form_numbers.h"

namespace {

// Windows' primary language identifiers (the low ten bits of a LANGID).
constexpr uint16_t kPrimaryGerman = 0x07;
// These values are compared with an identifier whose upper six bits have been masked off, so a
// constant here must stay below 0x400. Mexican Spanish, 0x080A, keeps 0x0A after the mask and
// matches this one, as does the Spanish of Spain, 0x0C0A.
constexpr uint16_t kPrimarySpanish = 0x0A;
// The regional part of an identifier can hold the same digits as the primary part: Canadian French
// is 0x0C0C, and only its low ten bits, 0x00C, count here.
constexpr uint16_t kPrimaryFrench = 0x0C;
// Russian as used in Russia is 0x0419, which the mask reduces to 0x19.
constexpr uint16_t kPrimaryRussian = 0x19;

// Each language gives every control that the keyboard can reach an access
// key of its own, none twice. The boxes and the slider that can be disabled
// on their own (the move gaps, the smoothing amount) have none, and neither
// have OK and Cancel, which are Enter and Esc.

constexpr SettingsTexts kEnglish = {
    .Language = "English",
    .WindowTitle = "Tarrowind - Settings",
    .CameraHeading = "Camera and board",
    .OrbitSpeed = {"&Orbit speed", "; 0 = fixed"},
    .CameraDistance = {"&Camera distance", ""},
    .CameraTilt = {"Camera &tilt", "\u00B0"},
    .InitialView = "&Initial view",
    .InitialViewItems = {"White - Black", "Black - White", "White", "Black"},
    .GameHeading = "Chess game",
    .GapMode = "&Gap between moves",
    .GapModeItems = {"Fixed", "Random"},
    .FixedGap = {"Fixed gap", " s"},
    .RandomMinimum = {"Random minimum", " s"},
    .RandomMaximum = {"Random maximum", " s"},
    .CapturedHeading = "Captured pieces",
    .ShowCaptured = "&Display captured pieces",
    .CapturedScale = {"Captured piece si&ze", "%"},
    .HandHeading = "Moving hand",
    .ShowHand = "Show the hand &moving the pieces",
    .HandOpacity = "&Hand opacity",
    .SceneHeading = "Scene and rendering",
    .WireThickness = {"Wireframe thic&kness", " px"},
    .FrameRate = {"Ma&ximum frame rate", " FPS"},
    .RenderMode = "Pi&ece rendering",
    .RenderModeItems = {"Wireframe", "Solid 3D", "Solid + wireframe"},
    .ShadingStyle = "&Shading style",
    .ShadingStyleItems = {"Faceted", "Smoothed"},
    .SmoothingAmount = "Smoothing amount",
    .WireOpacity = "&Wire overlay opacity",
    .PolygonDetail = "&Polygon detail",
    .PolygonDetailItems = {"Low", "Medium", "High"},
    .LightStrength = {"&Lighting strength", ""},
    .AmbientLight = {"&Ambient light", ""},
    .ShadingContrast = {"Shadi&ng contrast", ""},
    .SpecularStrength = {"Highlight l&ustre", ""},
    .MovingLight = "Slowly mo&ve the light source",
    .SmoothEdges = "Smooth edges",
    .MarkLastMove = "Mark the last move",
    .GamesHeading = "Games",
    .GamesSource = "Pla&y",
    .GamesSourceItems = {"The 200 famous games", "My games", "Both"},
    .GamesPath = "PGN &file or folder",
    .Browse = "&Browse...",
    .ChooseGames = "Choose a PGN file, or a folder of PGN files:",
    .ReadingGames = "Reading the games...",
    .GamesUnreadable = "the games could not be read",
    .Donation = "If you enjoy using this screen saver, please make a donation to the author at ",
    .Version = "Version {1}",
    .RestoreDefaults = "&Restore defaults",
    .Ok = "OK",
    .Cancel = "Cancel",
    .RangeLabel = "{1} ({2} to {3}{4})",
    .NumberRange = "{1} must be a number from {2} to {3}.",
    .WholeNumberRange = "{1} must be a whole number from {2} to {3}.",
    .RandomGapRange = "The random minimum and maximum must be numbers between 0 and 20 seconds.",
    .RandomGapOrder = "The random maximum gap cannot be lower than the random minimum gap.",
    .FixedGapRange = "The fixed gap must be a number between 0 and 20 seconds.",
    .NoGames = "\"My games\" needs a PGN file or folder with at least one playable game: ",
    .SaveFailed = "Windows could not save the screen saver settings to your user profile.",
    .OpenFailed = "Windows could not open {1} in your default browser.",
    .RegisterFailed = "Could not open the screen saver settings window.",
    .CreateFailed = "Could not create the screen saver settings window.",
};

constexpr SettingsTexts kGerman = {
    .Language = "Deutsch",
    .WindowTitle = "Tarrowind - Einstellungen",
    .CameraHeading = "Kamera und Brett",
    .OrbitSpeed = {"&Umlaufgeschwindigkeit", "; 0 = fest"},
    .CameraDistance = {"&Kameraabstand", ""},
    .CameraTilt = {"Kamera&neigung", "\u00B0"},
    .InitialView = "&Anfangsansicht",
    .InitialViewItems = {"Wei\u00DF - Schwarz", "Schwarz - Wei\u00DF", "Wei\u00DF", "Schwarz"},
    .GameHeading = "Schachpartie",
    .GapMode = "&Pause zwischen Z\u00FCgen",
    .GapModeItems = {"Fest", "Zuf\u00E4llig"},
    .FixedGap = {"Feste Pause", " s"},
    .RandomMinimum = {"Zuf\u00E4lliges Minimum", " s"},
    .RandomMaximum = {"Zuf\u00E4lliges Maximum", " s"},
    .CapturedHeading = "Geschlagene Figuren",
    .ShowCaptured = "&Geschlagene Figuren anzeigen",
    .CapturedScale = {"Gr&\u00F6\u00DFe der geschlagenen Figuren", " %"},
    .HandHeading = "Ziehende Hand",
    .ShowHand = "Hand &zeigen, die die Figuren zieht",
    .HandOpacity = "&Deckkraft der Hand",
    .SceneHeading = "Szene und Darstellung",
    .WireThickness = {"St&\u00E4rke des Drahtgitters", " px"},
    .FrameRate = {"&H\u00F6chste Bildrate", " Bilder/s"},
    .RenderMode = "Darstellung der &Figuren",
    .RenderModeItems = {"Drahtgitter", "Massiv 3D", "Massiv + Drahtgitter"},
    .ShadingStyle = "S&chattierung",
    .ShadingStyleItems = {"Facettiert", "Gegl\u00E4ttet"},
    .SmoothingAmount = "Gl\u00E4ttungsgrad",
    .WireOpacity = "D&eckkraft des Gitters",
    .PolygonDetail = "Pol&ygondetail",
    .PolygonDetailItems = {"Niedrig", "Mittel", "Hoch"},
    .LightStrength = {"&Lichtst\u00E4rke", ""},
    .AmbientLight = {"U&mgebungslicht", ""},
    .ShadingContrast = {"&Schattierungskontrast", ""},
    .SpecularStrength = {"S&t\u00E4rke der Glanzlichter", ""},
    .MovingLight = "Lichtquelle langsam &bewegen",
    .SmoothEdges = "Kanten gl\u00E4tten",
    .MarkLastMove = "Letzten Zug markieren",
    .GamesHeading = "Partien",
    .GamesSource = "Sp&ielen",
    .GamesSourceItems = {"Die 200 ber\u00FChmten Partien", "Meine Partien", "Beide"},
    .GamesPath = "PGN-Datei &oder -Ordner",
    .Browse = "Du&rchsuchen...",
    .ChooseGames = "W\u00E4hlen Sie eine PGN-Datei oder einen Ordner mit PGN-Dateien:",
    .ReadingGames = "Die Partien werden gelesen...",
    .GamesUnreadable = "die Partien konnten nicht gelesen werden",
    .Donation = "Wenn Ihnen dieser Bildschirmschoner gef\u00E4llt, freut sich der Autor \u00FCber eine Spende: ",
    .Version = "Version {1}",
    .RestoreDefaults = "Standard &wiederherstellen",
    .Ok = "OK",
    .Cancel = "Abbrechen",
    .RangeLabel = "{1} ({2} bis {3}{4})",
    .NumberRange = "\u201E{1}\u201C muss eine Zahl von {2} bis {3} sein.",
    .WholeNumberRange = "\u201E{1}\u201C muss eine ganze Zahl von {2} bis {3} sein.",
    .RandomGapRange = "Das zuf\u00E4llige Minimum und Maximum m\u00FCssen Zahlen zwischen 0 und 20 Sekunden sein.",
    .RandomGapOrder = "Das zuf\u00E4llige Maximum darf nicht kleiner sein als das zuf\u00E4llige Minimum.",
    .FixedGapRange = "Die feste Pause muss eine Zahl zwischen 0 und 20 Sekunden sein.",
    .NoGames = "\u201EMeine Partien\u201C braucht eine PGN-Datei oder einen Ordner mit mindestens einer spielbaren "
               "Partie: ",
    .SaveFailed = "Windows konnte die Einstellungen des Bildschirmschoners nicht in Ihrem Benutzerprofil speichern.",
    .OpenFailed = "Windows konnte {1} nicht in Ihrem Standardbrowser \u00F6ffnen.",
    .RegisterFailed = "Das Einstellungsfenster des Bildschirmschoners konnte nicht ge\u00F6ffnet werden.",
    .CreateFailed = "Das Einstellungsfenster des Bildschirmschoners konnte nicht erstellt werden.",
};

constexpr SettingsTexts kFrench = {
    .Language = "Fran\u00E7ais",
    .WindowTitle = "Tarrowind - Param\u00E8tres",
    .CameraHeading = "Cam\u00E9ra et \u00E9chiquier",
    .OrbitSpeed = {"Vit&esse de rotation", "\u00A0; 0 = fixe"},
    .CameraDistance = {"&Distance de la cam\u00E9ra", ""},
    .CameraTilt = {"I&nclinaison de la cam\u00E9ra", "\u00B0"},
    .InitialView = "V&ue initiale",
    .InitialViewItems = {"Blancs - Noirs", "Noirs - Blancs", "Blancs", "Noirs"},
    .GameHeading = "Partie d'\u00E9checs",
    .GapMode = "Pause entre &les coups",
    .GapModeItems = {"Fixe", "Al\u00E9atoire"},
    .FixedGap = {"Pause fixe", "\u00A0s"},
    .RandomMinimum = {"Minimum al\u00E9atoire", "\u00A0s"},
    .RandomMaximum = {"Maximum al\u00E9atoire", "\u00A0s"},
    .CapturedHeading = "Pi\u00E8ces prises",
    .ShowCaptured = "Affic&her les pi\u00E8ces prises",
    .CapturedScale = {"&Taille des pi\u00E8ces prises", "\u00A0%"},
    .HandHeading = "Main anim\u00E9e",
    .ShowHand = "Montrer la main &qui d\u00E9place les pi\u00E8ces",
    .HandOpacity = "Opacit\u00E9 de la &main",
    .SceneHeading = "Sc\u00E8ne et rendu",
    .WireThickness = {"&\u00C9paisseur du fil de fer", "\u00A0px"},
    .FrameRate = {"Limite d'ima&ges par seconde", ""},
    .RenderMode = "Rendu des pi&\u00E8ces",
    .RenderModeItems = {"Fil de fer", "Plein 3D", "Plein + fil de fer"},
    .ShadingStyle = "Om&brage",
    .ShadingStyleItems = {"\u00C0 facettes", "Liss\u00E9"},
    .SmoothingAmount = "Degr\u00E9 de lissage",
    .WireOpacity = "&Opacit\u00E9 du fil de fer superpos\u00E9",
    .PolygonDetail = "D\u00E9tail des pol&ygones",
    .PolygonDetailItems = {"Faible", "Moyen", "\u00C9lev\u00E9"},
    .LightStrength = {"&Intensit\u00E9 de l'\u00E9clairage", ""},
    .AmbientLight = {"Lumi\u00E8re &ambiante", ""},
    .ShadingContrast = {"&Contraste de l'ombrage", ""},
    .SpecularStrength = {"Intensit\u00E9 des &reflets", ""},
    .MovingLight = "D\u00E9placer lentement la &source de lumi\u00E8re",
    .SmoothEdges = "Lisser les bords",
    .MarkLastMove = "Marquer le dernier coup",
    .GamesHeading = "Parties",
    .GamesSource = "&Jouer",
    .GamesSourceItems = {"Les 200 parties c\u00E9l\u00E8bres", "Mes parties", "Les deux"},
    .GamesPath = "&Fichier ou dossier PGN",
    .Browse = "&Parcourir...",
    .ChooseGames = "Choisissez un fichier PGN ou un dossier de fichiers PGN\u00A0:",
    .ReadingGames = "Lecture des parties...",
    .GamesUnreadable = "les parties n\u2019ont pas pu \u00EAtre lues",
    .Donation = "Si cet \u00E9cran de veille vous pla\u00EEt, vous pouvez faire un don \u00E0 l'auteur sur ",
    .Version = "Version {1}",
    .RestoreDefaults = "&Valeurs par d\u00E9faut",
    .Ok = "OK",
    .Cancel = "Annuler",
    .RangeLabel = "{1} ({2} \u00E0 {3}{4})",
    .NumberRange = "La valeur \u00AB\u00A0{1}\u00A0\u00BB doit \u00EAtre un nombre compris entre {2} et {3}.",
    .WholeNumberRange = "La valeur \u00AB\u00A0{1}\u00A0\u00BB doit \u00EAtre un nombre entier compris entre {2} et {3}.",
    .RandomGapRange = "Le minimum et le maximum al\u00E9atoires doivent \u00EAtre des nombres compris entre 0 et 20 "
                      "secondes.",
    .RandomGapOrder = "Le maximum al\u00E9atoire ne peut pas \u00EAtre inf\u00E9rieur au minimum al\u00E9atoire.",
    .FixedGapRange = "La pause fixe doit \u00EAtre un nombre compris entre 0 et 20 secondes.",
    .NoGames = "\u00AB\u00A0Mes parties\u00A0\u00BB demande un fichier ou un dossier PGN contenant au moins une "
               "partie jouable\u00A0: ",
    .SaveFailed = "Windows n'a pas pu enregistrer les param\u00E8tres de l'\u00E9cran de veille dans votre profil "
                  "utilisateur.",
    .OpenFailed = "Windows n'a pas pu ouvrir {1} dans votre navigateur par d\u00E9faut.",
    .RegisterFailed = "Impossible d'ouvrir la fen\u00EAtre des param\u00E8tres de l'\u00E9cran de veille.",
    .CreateFailed = "Impossible de cr\u00E9er la fen\u00EAtre des param\u00E8tres de l'\u00E9cran de veille.",
};

// The entries of a drop-down list stand in the same order in every language, so an index means the
// same choice whichever table is in use: entry 1 of GapModeItems is "Random" in English and
// "Aleatoria" here. Keep that order when rewording. The donation line and NoGames end with a space
// because something is meant to follow them: the link comes directly after the donation text on
// the same line. Ñ serves as an access key of its own, beside the N of the camera tilt.
constexpr SettingsTexts kSpanish = {
    .Language = "Espa\u00F1ol",
    .WindowTitle = "Tarrowind - Configuraci\u00F3n",
    .CameraHeading = "C\u00E1mara y tablero",
    .OrbitSpeed = {"V&elocidad de giro", "; 0 = fija"},
    .CameraDistance = {"&Distancia de la c\u00E1mara", ""},
    .CameraTilt = {"I&nclinaci\u00F3n de la c\u00E1mara", "\u00B0"},
    .InitialView = "&Vista inicial",
    .InitialViewItems = {"Blancas - Negras", "Negras - Blancas", "Blancas", "Negras"},
    .GameHeading = "Partida de ajedrez",
    .GapMode = "Pausa entre &jugadas",
    .GapModeItems = {"Fija", "Aleatoria"},
    .FixedGap = {"Pausa fija", " s"},
    .RandomMinimum = {"M\u00EDnimo aleatorio", " s"},
    .RandomMaximum = {"M\u00E1ximo aleatorio", " s"},
    .CapturedHeading = "Piezas capturadas",
    .ShowCaptured = "&Mostrar las piezas capturadas",
    .CapturedScale = {"Tama&\u00F1o de las piezas capturadas", "\u00A0%"},
    .HandHeading = "Mano animada",
    .ShowHand = "Mostrar la mano &que mueve las piezas",
    .HandOpacity = "Op&acidad de la mano",
    .SceneHeading = "Escena y representaci\u00F3n",
    .WireThickness = {"&Grosor de la malla", " px"},
    .FrameRate = {"&L\u00EDmite de fotogramas por segundo", ""},
    .RenderMode = "&Representaci\u00F3n de las piezas",
    .RenderModeItems = {"Malla", "S\u00F3lido 3D", "S\u00F3lido + malla"},
    .ShadingStyle = "&Sombreado",
    .ShadingStyleItems = {"Facetado", "Suavizado"},
    .SmoothingAmount = "Grado de suavizado",
    .WireOpacity = "&Opacidad de la malla superpuesta",
    .PolygonDetail = "De&talle de los pol\u00EDgonos",
    .PolygonDetailItems = {"Bajo", "Medio", "Alto"},
    .LightStrength = {"&Intensidad de la iluminaci\u00F3n", ""},
    .AmbientLight = {"Lu&z ambiental", ""},
    .ShadingContrast = {"&Contraste del sombreado", ""},
    .SpecularStrength = {"Intensidad de los &brillos", ""},
    .MovingLight = "Mover lentamente la &fuente de luz",
    .SmoothEdges = "Suavizar los bordes",
    .MarkLastMove = "Marcar la \u00FAltima jugada",
    .GamesHeading = "Partidas",
    .GamesSource = "Reprod&ucir",
    .GamesSourceItems = {"Las 200 partidas c\u00E9lebres", "Mis partidas", "Ambas"},
    .GamesPath = "Arc&hivo o carpeta PGN",
    .Browse = "E&xaminar...",
    .ChooseGames = "Elija un archivo PGN o una carpeta de archivos PGN:",
    .ReadingGames = "Leyendo las partidas...",
    .GamesUnreadable = "no se pudieron leer las partidas",
    .Donation = "Si le gusta este protector de pantalla, puede hacer una donaci\u00F3n al autor en ",
    .Version = "Versi\u00F3n {1}",
    .RestoreDefaults = "Restaurar valores &predeterminados",
    .Ok = "Aceptar",
    .Cancel = "Cancelar",
    .RangeLabel = "{1} ({2} a {3}{4})",
    .NumberRange = "El valor de \u00AB{1}\u00BB debe ser un n\u00FAmero entre {2} y {3}.",
    .WholeNumberRange = "El valor de \u00AB{1}\u00BB debe ser un n\u00FAmero entero entre {2} y {3}.",
    .RandomGapRange = "El m\u00EDnimo y el m\u00E1ximo aleatorios deben ser n\u00FAmeros entre 0 y 20 segundos.",
    .RandomGapOrder = "El m\u00E1ximo aleatorio no puede ser menor que el m\u00EDnimo aleatorio.",
    .FixedGapRange = "La pausa fija debe ser un n\u00FAmero entre 0 y 20 segundos.",
    .NoGames = "\u00ABMis partidas\u00BB necesita un archivo o una carpeta PGN con al menos una partida que se "
               "pueda reproducir: ",
    .SaveFailed = "Windows no pudo guardar la configuraci\u00F3n del protector de pantalla en su perfil de usuario.",
    .OpenFailed = "Windows no pudo abrir {1} en su explorador predeterminado.",
    .RegisterFailed = "No se pudo abrir la ventana de configuraci\u00F3n del protector de pantalla.",
    .CreateFailed = "No se pudo crear la ventana de configuraci\u00F3n del protector de pantalla.",
};

constexpr SettingsTexts kRussian = {
    .Language = "Русский",
    .WindowTitle = "Tarrowind - Параметры",
    .CameraHeading = "Камера и доска",
    .OrbitSpeed = {"&Скорость облёта", "; 0 — неподвижно"},
    .CameraDistance = {"&Удаление камеры", ""},
    .CameraTilt = {"Н&аклон камеры", "\u00B0"},
    .InitialView = "Начальный &вид",
    .InitialViewItems = {"Белые - Чёрные", "Чёрные - Белые", "Белые", "Чёрные"},
    .GameHeading = "Шахматная партия",
    .GapMode = "Пауза между &ходами",
    .GapModeItems = {"Постоянная", "Случайная"},
    .FixedGap = {"Постоянная пауза", " с"},
    .RandomMinimum = {"Случайный минимум", " с"},
    .RandomMaximum = {"Случайный максимум", " с"},
    .CapturedHeading = "Взятые фигуры",
    .ShowCaptured = "&Показывать взятые фигуры",
    .CapturedScale = {"&Размер взятых фигур", "%"},
    .HandHeading = "Рука",
    .ShowHand = "Показыват&ь руку, передвигающую фигуры",
    .HandOpacity = "Н&епрозрачность руки",
    .SceneHeading = "Сцена и отрисовка",
    .WireThickness = {"&Толщина каркаса", " пикс."},
    .FrameRate = {"О&граничение частоты кадров", " кадр/с"},
    .RenderMode = "Отрисовка &фигур",
    .RenderModeItems = {"Каркас", "Объёмные 3D", "Объёмные + каркас"},
    .ShadingStyle = "&Затенение",
    .ShadingStyleItems = {"Гранёное", "Сглаженное"},
    .SmoothingAmount = "Степень сглаживания",
    .WireOpacity = "&Непрозрачность каркаса",
    .PolygonDetail = "&Детализация",
    .PolygonDetailItems = {"Низкая", "Средняя", "Высокая"},
    .LightStrength = {"Си&ла освещения", ""},
    .AmbientLight = {"Рассе&янный свет", ""},
    .ShadingContrast = {"&Контраст затенения", ""},
    .SpecularStrength = {"Сила &бликов", ""},
    .MovingLight = "&Медленно перемещать источник света",
    .SmoothEdges = "Сглаживать края",
    .MarkLastMove = "Отмечать последний ход",
    .GamesHeading = "Партии",
    .GamesSource = "Показ&ывать",
    .GamesSourceItems = {"200 знаменитых партий", "Мои партии", "Обе"},
    .GamesPath = "Файл &или папка PGN",
    .Browse = "&Обзор...",
    .ChooseGames = "Выберите файл PGN или папку с файлами PGN:",
    .ReadingGames = "Чтение партий...",
    .GamesUnreadable = "не удалось прочитать партии",
    .Donation = "Если вам нравится эта заставка, поддержите автора пожертвованием на сайте ",
    .Version = "Версия {1}",
    .RestoreDefaults = "По умол&чанию",
    .Ok = "ОК",
    .Cancel = "Отмена",
    .RangeLabel = "{1} (от {2} до {3}{4})",
    .NumberRange = "Значение «{1}» должно быть числом от {2} до {3}.",
    .WholeNumberRange = "Значение «{1}» должно быть целым числом от {2} до {3}.",
    .RandomGapRange = "Случайный минимум и максимум должны быть числами от 0 до 20 секунд.",
    .RandomGapOrder = "Случайный максимум не может быть меньше случайного минимума.",
    .FixedGapRange = "Постоянная пауза должна быть числом от 0 до 20 секунд.",
    .NoGames = "Для варианта «Мои партии» нужен файл или папка PGN хотя бы с одной партией, которую можно "
               "показать: ",
    .SaveFailed = "Windows не удалось сохранить параметры заставки в вашем профиле пользователя.",
    .OpenFailed = "Windows не удалось открыть {1} в браузере по умолчанию.",
    .RegisterFailed = "Не удалось открыть окно параметров заставки.",
    .CreateFailed = "Не удалось создать окно параметров заставки.",
};

// Pointers, so the tables are not copied: an entry here and the reference settingsTextsFor returns
// for that language are the same object and may be compared by address. The number of entries must
// equal kSettingsLanguageCount. One too many does not compile, but one too few compiles and leaves
// a null pointer at the end. A new language therefore needs its table, its entry here, the raised
// count and a case in settingsTextsFor.
constexpr std::array<const SettingsTexts*, kSettingsLanguageCount> kAllTexts = {&kEnglish, &kGerman, &kFrench,
                                                                                &kSpanish, &kRussian};

}  // namespace

// Gives code outside this unit access to the tables, which the unnamed namespace otherwise hides.
// Callers get the array itself, English first, and can go through it without copying a text.
const std::array<const SettingsTexts*, kSettingsLanguageCount>& allSettingsTexts() { return kAllTexts; }

// Also the default argument for the texts of settingsWindowLayout, so a layout asked for without a
// language comes out in English. Returning a reference to a static table keeps that default valid
// after the call.
const SettingsTexts& englishSettingsTexts() { return kEnglish; }

// Looks only at the primary language, so regional variants share one table: German for Austria
// (0x0C07) and for Switzerland (0x0807) both give kGerman. Every input has an answer, including 0
// and languages without a table, so callers need no failure path.
const SettingsTexts& settingsTextsFor(uint16_t languageId) {
    // A LANGID keeps the primary language in bits 0 to 9 and the sublanguage in bits 10 to 15.
    // Without the mask, 0x0407 would not equal 0x07 and even ordinary German would fall through to
    // English.
    switch (languageId & 0x3FF) {
    case kPrimaryGerman:
        return kGerman;
    case kPrimaryFrench:
        return kFrench;
    case kPrimarySpanish:
        return kSpanish;
    case kPrimaryRussian:
        return kRussian;
    default:
        // English identifiers arrive here as well: 0x0409 masks to 0x09, which has no case of its
        // own.
        return kEnglish;
    }
}

// Copies the pattern from left to right in a single pass and replaces {1} to {9} with the first to
// ninth value. Inserted text is not scanned again, so a value that itself contains "{2}" appears
// exactly as it is. A placeholder may occur in any order, more than once or not at all; an unused
// value is ignored, and an empty pattern gives an empty string.
std::string fillIn(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // The length is tested before the characters at i + 1 and i + 2 are read, so a pattern
        // that ends in "{" or "{1" never reads past its end. Exactly one digit from 1 to 9 is
        // accepted: "{0}" and "{10}" are not placeholders and are copied as ordinary text.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '1' &&
            pattern[i + 1] <= '9') {
            // Placeholders count from 1 and values from 0, so "{1}" gives index 0 and "{4}" gives
            // index 3. The test above keeps the digit at '1' or higher, so the subtraction cannot
            // go negative before the cast.
            const size_t index = static_cast<size_t>(pattern[i + 1] - '1');
            // A placeholder without a matching value stays visible in the result: "{3}" with two
            // values is copied as "{3}" by the line at the end of the loop.
            if (index < values.size()) {
                // std::initializer_list has no index operator, hence the step from begin(); the
                // check above keeps it inside the list.
                out += *(values.begin() + index);
                // Together with the loop's own ++i this passes all three characters of the
                // placeholder. For "{1} (" at i = 0, i becomes 2 here and 3 in the loop header,
                // which is the space after the brace.
                i += 2;
                continue;
            }
        }
        // Works byte by byte, which leaves UTF-8 letters whole: every byte of a multi-byte
        // character is 0x80 or higher, so none can be mistaken for a brace or a digit.
        out += pattern[i];
    }
    return out;
}

// Builds the label that tells the user which numbers a box takes. With limits written as 0 and 20,
// the English fixed gap becomes "Fixed gap (0 to 20 s)". The unit may also be a remark: the orbit
// speed's "; 0 = fixed" lands directly after the upper limit, inside the brackets. An "&" in the
// name is kept, so the label still carries its access key.
std::string rangeLabel(const SettingsTexts& texts, const NumberText& number, const FieldLimits& limits,
                       std::string_view decimalSeparator) {
    // The order of this list is the contract with RangeLabel in every language: {1} name, {2}
    // lower limit, {3} upper limit, {4} unit. The list holds views, and any temporary that
    // localNumberText returns lives until the end of this full expression; fillIn has copied the
    // characters into its own string by then, so the result refers to none of them.
    return fillIn(texts.RangeLabel, {number.Name, localNumberText(limits.Lower, decimalSeparator),
                                     localNumberText(limits.Upper, decimalSeparator), number.Unit});
}
