/*
 * Holds the form's controls as one constant table and hands it out as a read-only span. Each row
 * ties an object name to the TForm1 member for that control, then gives its place, text, picture,
 * font and colour, and last the click handler, null where the row connects none. The numbers are
 * plain constants, and nothing here scales them or creates a control. Labels are stored with width
 * 0, so their rows fix only the corner and the height, while buttons, pictures and the edit field
 * carry a full size.
 */
#include "ui/ControlTable.h"

#include "ui/TForm1.h"

namespace {

using enum FontStyle;
using enum TColor;
// Image1, Image2 and Image3 share this place, so their frames cover exactly the same pixels, from
// 584 up to 624 across and from 8 up to 66 down. Image4 starts at the same corner but writes out
// its own 105 by 105 rectangle; moving the emblem there too means changing both.
constexpr QRect emblemPlace(584, 8, 40, 58);

// The credits name a fictional university, department, laboratory and people.
const ControlRow rows[] = {
    {"Image1", &TForm1::Image1, emblemPlace, u"", Picture::EmblemFrame1, true, 0, Regular, clWindowText, true, nullptr},
    {"Image2", &TForm1::Image2, emblemPlace, u"", Picture::EmblemFrame2, true, 0, Regular, clWindowText, true, nullptr},
    {"Image3", &TForm1::Image3, emblemPlace, u"", Picture::EmblemFrame3, true, 0, Regular, clWindowText, true, nullptr},
    {"Image4", &TForm1::Image4, QRect(584, 8, 105, 105), u"", Picture::None, true, 0, Regular, clWindowText, true, nullptr},
    {"Label1", &TForm1::Label1, QRect(104, 120, 0, 29), u"Olá, fulano, ", Picture::None, false, -23, Bold, clWindowText, false, nullptr},
    {"Label2", &TForm1::Label2, QRect(104, 168, 0, 29), u"Label2", Picture::None, false, -23, Bold, clWindowText, false, nullptr},
    {"Label3", &TForm1::Label3, QRect(104, 216, 0, 29), u"Label3", Picture::None, false, -23, Bold, clWindowText, false, nullptr},
    {"Label4", &TForm1::Label4, QRect(104, 264, 0, 29), u"Aperte o botão para iniciar.", Picture::None, false, -23, Bold, clWindowText, false, nullptr},
    {"Label5", &TForm1::Label5, QRect(104, 328, 0, 29), u"Este argumento é correto ou não?", Picture::None, false, -23, Bold, clWindowText, false, nullptr},
    {"Label6", &TForm1::Label6, QRect(320, 56, 0, 29), u"Label6", Picture::None, false, -23, Bold, clWindowText, false, nullptr},
    {"Image5", &TForm1::Image5, QRect(208, 128, 380, 68), u"", Picture::Banner, false, 0, Regular, clWindowText, true, nullptr},
    {"Label7", &TForm1::Label7, QRect(160, 208, 0, 46), u"Departamento de Filosofia", Picture::None, false, -40, Bold, clMaroon, true, nullptr},
    {"Label8", &TForm1::Label8, QRect(240, 272, 0, 36), u"Laboratório de Lógica", Picture::None, false, -30, Bold, clBlue, true, nullptr},
    {"Label9", &TForm1::Label9, QRect(288, 344, 0, 29), u"Quorvane", Picture::None, false, -23, BoldItalic, clRed, true, nullptr},
    {"Label10", &TForm1::Label10, QRect(296, 400, 0, 25), u"Prof. Aurélio Vasconcelos Taveira", Picture::None, false, -20, BoldItalic, clTeal, true, nullptr},
    {"Label11", &TForm1::Label11, QRect(48, 32, 0, 29), u"Semana Aberta da UEQ", Picture::None, false, -23, Bold, clMaroon, true, nullptr},
    {"Label12", &TForm1::Label12, QRect(536, 448, 0, 20), u"Monitor: Caio Mendonça", Picture::None, false, -17, Bold, clNavy, true, nullptr},
    {"Iniciar", &TForm1::Iniciar, QRect(528, 400, 121, 25), u"Iniciar Teste", Picture::None, false, -17, Bold, clBlack, false, &TForm1::IniciarClick},
    {"correto", &TForm1::correto, QRect(568, 448, 75, 25), u"Correto", Picture::None, false, -17, Bold, clWindowText, false, &TForm1::corretoClick},
    {"Incorreto", &TForm1::Incorreto, QRect(664, 448, 97, 25), u"Incorreto", Picture::None, false, -17, Bold, clWindowText, false, &TForm1::IncorretoClick},
    {"Registro", &TForm1::Registro, QRect(352, 448, 75, 25), u"Iniciar", Picture::None, false, -17, Bold, clWindowText, true, &TForm1::RegistroClick},
    {"Edit1", &TForm1::Edit1, QRect(104, 296, 121, 37), u"", Picture::None, false, -23, Bold, clWindowText, false, nullptr},
};

} // namespace

// The span borrows the static array, so callers own nothing and must not free it. Its length comes
// from the array itself: a row added to the table is handed out with no count to update.
std::span<const ControlRow> ControlTable::rows()
{
    // The leading :: reaches the array; plain "rows" would name this function instead.
    return ::rows;
}
