/*
 * Holds the window's whole layout as constant data: a row ties a TForm1 member to its place on the
 * design screen, its look, its click handler and the screens it belongs to. TForm1::buildControls
 * walks the rows once, creating a control for each, storing it through the member pointer and
 * scaling its place and font. TForm1::showScreen walks them again on each change of screen, first
 * hiding, then showing, by the screen flags alone. Row order matters: later controls lie above
 * earlier ones, except that buttons and the name box are raised above the rest and take their tab
 * order from it.
 */
#include "window/ControlTable.h"

#include "window/TForm1.h"

namespace {

using enum FontStyle;
using enum Picture;
using enum TColor;
// The three flags make 0x1 | 0x2 | 0x4 = 0x7, so testFlag holds for whichever screen is asked and
// showScreen never hides an emblem row. A further screen would have to be added here, or the
// emblem would vanish on it.
constexpr Screens EveryScreen = Screen::Title | Screen::Registration | Screen::Question;
// This flag also decides what is visible at the start, since buildControls shows just the rows
// that carry it. Label11 has Title | Registration = 0x3 and so stays up when the registration
// screen follows.
constexpr Screens Title = Screen::Title;
// Label2 and Label3 carry Registration | Question = 0x6: they hold the prompts first and lines of
// the argument later. The change between those screens doesn't hide them, so the click handlers
// must set their text anew.
constexpr Screens Registration = Screen::Registration;
// Rows with this flag alone start hidden and appear when IniciarClick has accepted a name.
constexpr Screens Question = Screen::Question;
// The three frames share this rectangle so that they coincide. Image4 has the same corner, 584, 8,
// and comes after them, so the frame copied into it at each tick is drawn over them in the same
// spot. Until the first tick it has no picture, and the frames beneath are what is seen.
constexpr QRect EmblemPlace(584, 8, 40, 58);

// The credits name a fictional university, department, laboratory and people.
// clang-format off
const ControlRow rows[] = {
    {.name = "Image1",    .member = &TForm1::Image1,    .place = EmblemPlace,                .picture = EmblemFrame1, .transparent = true,                                                         .screens = EveryScreen},
    {.name = "Image2",    .member = &TForm1::Image2,    .place = EmblemPlace,                .picture = EmblemFrame2, .transparent = true,                                                         .screens = EveryScreen},
    {.name = "Image3",    .member = &TForm1::Image3,    .place = EmblemPlace,                .picture = EmblemFrame3, .transparent = true,                                                         .screens = EveryScreen},
    {.name = "Image4",    .member = &TForm1::Image4,    .place = QRect(584, 8, 105, 105),                             .transparent = true,                                                         .screens = EveryScreen},
    {.name = "Label1",    .member = &TForm1::Label1,    .place = QRect(104, 120, 0, 29),  .text = u"Olá, fulano, ",                     .fontHeight = -23, .style = Bold,                          .screens = Question},
    {.name = "Label2",    .member = &TForm1::Label2,    .place = QRect(104, 168, 0, 29),  .text = u"Label2",                            .fontHeight = -23, .style = Bold,                          .screens = Registration | Question},
    {.name = "Label3",    .member = &TForm1::Label3,    .place = QRect(104, 216, 0, 29),  .text = u"Label3",                            .fontHeight = -23, .style = Bold,                          .screens = Registration | Question},
    {.name = "Label4",    .member = &TForm1::Label4,    .place = QRect(104, 264, 0, 29),  .text = u"Aperte o botão para iniciar.",      .fontHeight = -23, .style = Bold,                          .screens = Question},
    {.name = "Label5",    .member = &TForm1::Label5,    .place = QRect(104, 328, 0, 29),  .text = u"Este argumento é correto ou não?",  .fontHeight = -23, .style = Bold,                          .screens = Question},
    {.name = "Label6",    .member = &TForm1::Label6,    .place = QRect(320, 56, 0, 29),   .text = u"Label6",                            .fontHeight = -23, .style = Bold,                          .screens = Question},
    {.name = "Image5",    .member = &TForm1::Image5,    .place = QRect(208, 128, 380, 68), .picture = Banner,                                                                                      .screens = Title},
    {.name = "Label7",    .member = &TForm1::Label7,    .place = QRect(160, 208, 0, 46),  .text = u"Departamento de Filosofia",         .fontHeight = -40, .style = Bold,       .color = clMaroon, .screens = Title},
    {.name = "Label8",    .member = &TForm1::Label8,    .place = QRect(240, 272, 0, 36),  .text = u"Laboratório de Lógica",             .fontHeight = -30, .style = Bold,       .color = clBlue,   .screens = Title},
    {.name = "Label9",    .member = &TForm1::Label9,    .place = QRect(288, 344, 0, 29),  .text = u"Quorvane",                          .fontHeight = -23, .style = BoldItalic, .color = clRed,    .screens = Title},
    {.name = "Label10",   .member = &TForm1::Label10,   .place = QRect(296, 400, 0, 25),  .text = u"Prof. Aurélio Vasconcelos Taveira", .fontHeight = -20, .style = BoldItalic, .color = clTeal,   .screens = Title},
    {.name = "Label11",   .member = &TForm1::Label11,   .place = QRect(48, 32, 0, 29),    .text = u"Semana Aberta da UEQ",              .fontHeight = -23, .style = Bold,       .color = clMaroon, .screens = Title | Registration},
    {.name = "Label12",   .member = &TForm1::Label12,   .place = QRect(536, 448, 0, 20),  .text = u"Monitor: Caio Mendonça",            .fontHeight = -17, .style = Bold,       .color = clNavy,   .screens = Title},
    {.name = "Iniciar",   .member = &TForm1::Iniciar,   .place = QRect(528, 400, 121, 25), .text = u"Iniciar Teste",                    .fontHeight = -17, .style = Bold,       .color = clBlack,  .screens = Registration, .click = &TForm1::IniciarClick},
    {.name = "correto",   .member = &TForm1::correto,   .place = QRect(568, 448, 75, 25), .text = u"Correto",                           .fontHeight = -17, .style = Bold,                          .screens = Question, .click = &TForm1::corretoClick},
    {.name = "Incorreto", .member = &TForm1::Incorreto, .place = QRect(664, 448, 97, 25), .text = u"Incorreto",                         .fontHeight = -17, .style = Bold,                          .screens = Question, .click = &TForm1::IncorretoClick},
    {.name = "Registro",  .member = &TForm1::Registro,  .place = QRect(352, 448, 75, 25), .text = u"Iniciar",                           .fontHeight = -17, .style = Bold,                          .screens = Title, .click = &TForm1::RegistroClick},
    {.name = "Edit1",     .member = &TForm1::Edit1,     .place = QRect(104, 296, 121, 37),                                              .fontHeight = -23, .style = Bold,                          .screens = Registration},
};
// clang-format on

} // namespace

// The span refers to the constant array and copies nothing. It stays valid for as long as the
// program runs, and each call gives the same rows in the same order.
std::span<const ControlRow> ControlTable::rows()
{
    // The :: is needed because plain rows would name this member function here. The span takes its
    // length from the array, so a new row needs no count changed.
    return ::rows;
}
