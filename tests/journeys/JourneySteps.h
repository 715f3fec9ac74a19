#pragma once

#include "support/JourneyProgram.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

// What a user does in the program's windows, as steps shared by the journeys. Controls are found at
// their places in their windows (each window's own pixels, as the windows lay them out).
namespace JourneySteps {

// The main window.
constexpr QPoint AddVideoButton { 74, 54 };
constexpr QPoint ClearButton { 244 + 55, 30 + 24 };
// The box of "Merge Output Video", at the left end of the check box.
constexpr QPoint MergeCheckBox { 599 + 38 + 8, 401 + 90 + 9 };
// The box of "Safe Mode", at the left end of the check box.
constexpr QPoint SafeModeCheckBox { 599 + 38 + 8, 401 + 52 + 9 };
constexpr QPoint RunButton { 899, 583 };
constexpr QPoint DestinationBrowseButton { 475, 625 };
// The progress window of a run (554 x 320).
constexpr int ProgressWidth = 554;
constexpr int ProgressHeight = 320;
// A plain row's profile badge (the row of a video file), rows counted from 0 at the top of the list.
QPoint rowProfileBadge(int row);
// Where the same row writes its target line ("Target: " and the profile's title), up to the badge. The first
// row of a DVD's block has it at the same place.
QRect rowTargetLine(int row);
// The languages of the help button's menu, by their places in it (the language table's order).
enum class MenuLanguage { English = 1, Japanese = 2, German = 11, Polish = 12 };
// Chooses the language from the help button's menu with the keyboard, as a user does.
void chooseLanguage(const JourneyProgram& user, MenuLanguage language);

// The output-profile chooser.
constexpr int ChooserWidth = 783;
constexpr int ChooserHeight = 472;
// Categories of the chooser: of video sources, and of DVD sources.
enum class Category {
    CommonVideo,
    HdAndEditing,
    Android,
    DvdBackup,
    DvdDevices,
    DvdConsoles,
    DvdCommonVideo,
    DvdAudio
};
// Tiles of Common Video.
constexpr int Mp4H264Tile = 0;
constexpr int Mp4Mpeg4Tile = 1;
// Common Video's DVD Video (PAL), counted from its last tile: 720x576 pictures shown 16:9.
constexpr int PalDvdTile = -3;
// Common Video's DV Video, the last tile but one (720x576 DV25 for a 16:9 source).
constexpr int DvVideoTile = -2;
// Common Video's last tile, RealMedia Video (RealVideo 2.0 and AC-3 at 44.1 kHz).
constexpr int RealMediaTile = -1;
// Tiles of Android: Samsung Galaxy S3 / Note 2 (1280x720 at 16:9, a slow H.264), and the last one, Android
// Phone (General) (640x360 at 16:9, a quick H.264).
constexpr int SamsungGalaxyS3Tile = 0;
constexpr int AndroidPhoneTile = -1;
// Tiles counted back from the last one when negative: HD and Editing's last, the MP4 of the source's size.
constexpr int SourceSizeMp4Tile = -1;
// Tiles of the DVD categories: DVD Backup's main movie copy, Common Video's MP4 (MPEG-4), AVI Video (DivX) and
// its last, FLV Video (25 frames a second).
constexpr int MainMovieBackupTile = 0;
constexpr int DvdMp4Tile = 0;
constexpr int DvdDivxAviTile = 1;
constexpr int DvdFlvTile = -1;
// Common Video's MTS Video (MPEG-2), the last tile but one, which copies the title's own sound.
constexpr int DvdMtsTile = -2;
// Groups of the DVD category Tablets and Phones (Apple, Android, Other Phones), and the first tile of Android:
// Samsung Galaxy S3 (854x480 at 16:9).
constexpr int DvdAndroidGroup = 1;
constexpr int DvdGalaxyS3Tile = 0;
// The tiles of the DVD category Game Consoles, counted from the top, as its list is shorter than the view: the
// first, Sony PSP (H.264 at 480x272 and 29.97 frames a second, AAC at 48 kHz), and the third and last, Xbox 360
// (WMV) (WMV and WMA at 48 kHz).
constexpr int DvdPspTile = 0;
constexpr int DvdXboxTile = 2;
// The DVD category Audio's MP3 Audio, after AAC Audio, and its AC-3 Audio, after WAV Audio.
constexpr int DvdMp3Tile = 1;
constexpr int DvdAc3Tile = 3;
// What the DVD source chooser reads.
enum class DvdSource { Folder, Image };
// The message box that ends a run ("All jobs have been completed").
constexpr int MessageWidth = 356;
constexpr int MessageHeight = 135;
// The box at a start after a run that ended abnormally, which offers that run's log: its buttons, and the log
// viewer with its close button.
constexpr int AbnormalEndWidth = 470;
constexpr int AbnormalEndHeight = 150;
constexpr QPoint AbnormalEndCancel { 340, 124 };
constexpr QPoint AbnormalEndOk { 416, 124 };
constexpr int LogViewerWidth = 744;
constexpr int LogViewerHeight = 524;
constexpr QPoint LogViewerClose { 704 + 13, 0 + 9 };

// A short clip with picture and sound, `seconds` long, H.264 and AAC in MP4, as <folder>/<name>.mp4 (keep
// the folder outside the program's home); empty when it could not be made.
QString clip(const QString& folder, const QString& name, int seconds);
// The user's clip `name`.mp4 in the folder: 3 s of plain mid grey (128) with a tone, 16:9; its row's picture
// tells it from clip()'s, whose picture is bright colour bars.
QString greyClip(const QString& folder, const QString& name);
// The share of the pixels that are mid grey, as the grey clip's picture shows.
double midGreyShare(const QByteArray& grey);

// Add URL, then the online source window: the address typed and read back (a fatal failure naming what the box
// held when it is not the address), its formats read, the first added.
void addUrl(const JourneyProgram& user, const QString& address);
// Add Video, then the file dialog: the folder of the first path, then the files' names.
void addVideoFiles(const JourneyProgram& user, const QStringList& paths);
// Add Video while the list holds another kind of source: Continue in the question whether to empty the list
// for it, then the file dialog as addVideoFiles answers it.
void addVideoFilesInPlaceOfTheList(const JourneyProgram& user, const QStringList& paths);
// addVideoFiles, then "MP4 Video (H.264)" from the frequently used profiles in the chooser.
void addVideoFilesForMp4(const JourneyProgram& user, const QStringList& paths);
// Waits for the chooser, picks the tile of the category (0 the first, -1 the last) and confirms with OK.
void chooseProfile(const JourneyProgram& user, Category category, int tile);
// The tiles the chooser shows first on a fresh home, its frequently used profiles: the second is AVI Video (Xvid).
constexpr int FirstShownAviXvidTile = 1;
// Waits for the chooser and picks a tile of those it shows first (0 the first), without choosing a category.
void chooseFirstShownProfile(const JourneyProgram& user, int tile);
// The same for a tile counted from 0 at the top, picked by a press on the low stop of its quality slider.
void chooseProfileAtLowQuality(const JourneyProgram& user, Category category, int tile);
// The same for a category of groups: the group (0 the first) picked between the category and the tile.
void chooseGroupedProfile(const JourneyProgram& user, Category category, int group, int tile);
// The chooser once it is shown and has drawn; empty when it did not come.
JourneyProgram::Window waitForChooser(const JourneyProgram& user);
// Add Photo, then the folder dialog with the folder's path.
void addPhotoFolder(const JourneyProgram& user, const QString& folder);
// The first row's Edit button (its slideshow editor for a photo folder), then waits for the editor.
JourneyProgram::Window openFirstRowsSlideshowEditor(const JourneyProgram& user);
// The first row's Edit button on a video file's row, then waits for the video edit window.
JourneyProgram::Window openFirstRowsVideoEditor(const JourneyProgram& user);
// The same for the row (counted from 0 at the top) of a list of video files.
JourneyProgram::Window openRowsVideoEditor(const JourneyProgram& user, int row);
// The Edit button of a title row (counted from 0) under a list's only disc, then waits for the video edit
// window.
JourneyProgram::Window openDiscTitleEditor(const JourneyProgram& user, int title);
// A click on the check box of a title row (counted from 0) under a list's only disc, which ticks or unticks it.
void tickDiscTitle(const JourneyProgram& user, int title);
// The audio list of a title row (counted from 0) under a list's only disc: a click on its text opens it, and the
// keyboard picks the track (counted from 0 at the list's top) and closes it. A list that does not open or close is
// the test's fatal failure.
void chooseTitleSoundTrack(const JourneyProgram& user, int title, int track);
// A click on "Merge titles" in the row of a list's only disc, which joins its ticked titles into one output.
void tickMergeTitles(const JourneyProgram& user);
// A press on the thumbnail of the row of a list of video files, which makes it the current row.
void makeRowCurrent(const JourneyProgram& user, int row);
// The video edit window's preview area, where the player draws.
constexpr QRect EditorPlayArea { 12 + 8, 49 + 8, 484, 272 };
// The preview's controls below its picture: the play button, the time bar and the clock. They move while the
// preview plays; while the player starts only the busy animation over the picture moves, and it keeps moving
// over a preview whose player never started.
constexpr QRect EditorPreviewControls { 12, 342, 500, 30 };
// In the video edit window: Enable Trim on the Trim page, a click on the start's seconds and their digits
// typed ("02"), then the end's whole time typed over it as digits alone ("000005"); each picker read back (a
// fatal failure naming the time it showed when it is not the one typed).
void trim(
    const JourneyProgram& user, const JourneyProgram::Window& editor, const QString& startSeconds, const QString& end);
// In the video edit window: Enable Crop on the Crop & Expand page with the rectangle typed into its boxes,
// each box seen to hold its number before the next is typed and once all were left (a fatal failure naming
// what the boxes held when one does not). The keyboard stays in the Left box.
void typeCrop(const JourneyProgram& user, const JourneyProgram::Window& editor, const QRect& crop);
// In the video edit window: once the preview that the window plays as it opens has ended, Play, the clip
// watched to its end, then Done.
void playAndDone(const JourneyProgram& user, const JourneyProgram::Window& editor);
// In the video edit window: Done, and the window gone.
void done(const JourneyProgram& user, const JourneyProgram::Window& editor);
// In the video edit window: "Auto expand" ticked on the Crop & Expand page, then Apply to All.
void autoExpandForAll(const JourneyProgram& user, const JourneyProgram::Window& editor);
// In the video edit window: Enable Subtitle on the Subtitle page, which burns in the source's first subtitle.
void useOwnSubtitle(const JourneyProgram& user, const JourneyProgram::Window& editor);
// In the video edit window: Enable Subtitle and Extra on the Subtitle page.
void useSubtitleFile(const JourneyProgram& user, const JourneyProgram::Window& editor);
// In the video edit window, with Extra on: Add, and the file dialog answered with the file.
void addSubtitleFile(const JourneyProgram& user, const JourneyProgram::Window& editor, const QString& file);
// In the video edit window: Enable Subtitle and Extra on the Subtitle page, Add with the file, then Done.
void burnInSubtitleFile(const JourneyProgram& user, const JourneyProgram::Window& editor, const QString& file);
// In the slideshow editor: Add Music with the file, then Close.
void addMusicAndClose(const JourneyProgram& user, const JourneyProgram::Window& editor, const QString& music);
// In the slideshow editor: Close.
void closeSlideshowEditor(const JourneyProgram& user, const JourneyProgram::Window& editor);
// The slideshow editor's large preview and the middles of its strip's miniatures, counted from 0.
constexpr QRect SlideshowPreview { 14, 28 + 2, 485, 278 };
constexpr QPoint slideshowMiniature(int index)
{
    return { 14 + index * 98 + 46, 308 - 2 + 45 };
}
// DVD, then the DVD source chooser: the folder or image button, its Browse and dialog with the path, OK.
void addDvd(const JourneyProgram& user, DvdSource kind, const QString& path);
// addDvd of a disc folder, then "MP4 Video" from the DVD chooser's common video profiles.
void addDvdFolderForMp4(const JourneyProgram& user, const QString& folder);
// Browse beside the destination folder, then the folder dialog: the folder's path.
void browseDestination(const JourneyProgram& user, const QString& folder);
// A conversion of `video` into `folder` with the common MP4 tile: the folder browsed to, the file added, the
// profile chosen and Run pressed. A step that does not come is the test's fatal failure.
void startConversion(const JourneyProgram& user, const QString& folder, const QString& video);
// In the progress window: Stop, then OK in the box that asks whether to stop.
void stopAndConfirm(const JourneyProgram& user, const JourneyProgram::Window& progress);
// Waits for a message box and confirms it with OK; true when one came and went.
bool confirmMessage(const JourneyProgram& user);
// Whether a message box shows now.
bool messageShown(const JourneyProgram& user);
// A message box made taller than its design size to hold a text of several lines; empty when none came.
JourneyProgram::Window waitForLongMessage(const JourneyProgram& user);
// OK of a message box of any size, which keeps its place at the box's bottom-right corner; true when the box
// went.
bool confirm(const JourneyProgram& user, const JourneyProgram::Window& message);
// Whether the output-profile chooser shows now.
bool chooserShown(const JourneyProgram& user);
// Ticks "Safe Mode" and confirms the note that comes with it. A step that does not come is the test's fatal failure.
void useSafeMode(const JourneyProgram& user);
// Run, then waits for the end of the run while it writes its outputs and confirms its message; true when the
// message came.
bool runAndConfirm(const JourneyProgram& user);
// The error list that ends a run with failures (554 x 320, as the progress window it shows over): its text
// box and its Close button.
constexpr QPoint ErrorListText { 21 + 255, 64 + 96 };
constexpr QPoint ErrorListCloseButton { 404 + 56, 286 + 10 };
// Run, then waits for the error list that ends the run; empty when none came.
JourneyProgram::Window runToErrorList(const JourneyProgram& user);
// The error list's lines: a click in its text box, then all of it selected and copied.
QString errorListText(const JourneyProgram& user, const JourneyProgram::Window& errors);

// A picture of the window as the screen shows it now into <build>/gallery/ under the name, for a person to
// look at; true when it was written.
bool saveToGallery(const JourneyProgram& user, const JourneyProgram::Window& window, const QString& name);

// What the user sees. The width to height of the disc of the round test picture (RoundPicture) that a part
// of the window shows now; 0 when none shows. Round is 1 within RoundWithin.
double shownDiscShape(const JourneyProgram& user, const JourneyProgram::Window& window, const QRect& part);
constexpr double RoundWithin = 0.03;
// A picture of a phone's portrait shape (9:16) playing upright in the middle of a wider
// part of the window: it moves there, and both sides stay black.
bool playsUprightPortrait(const JourneyProgram& user, const JourneyProgram::Window& window, const QRect& part);

} // namespace JourneySteps
