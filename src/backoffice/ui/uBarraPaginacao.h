#pragma once
// The paging bar of a list: "Mostrando de a até b de n registros" and "Página p / t", five numbered page
// buttons around the current page (the current one in bold), the page size, and the search: a field
// ("Todos" or a column), the operators of that field's kind, and the text with its hint shown as the
// edit's cue banner; Enter in the text searches from page 1.
#include <QWidget>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace bv::retaguarda {
class TPaginacao;
}

class TBarraPaginacao final : public QWidget {
public:
  // Guarda runs each action of the bar, so that its failure is logged and shown by the list.
  TBarraPaginacao(bv::retaguarda::TPaginacao& Paginacao, std::function<void(const QString&, const std::function<void()>&)> Guarda,
                  QWidget* parent = nullptr);

  QLabel* LbRegistros;
  QLabel* LbPagina;
  std::array<QPushButton*, 5> BtnPg; // BtnPg1 .. BtnPg5, left to right
  QComboBox* CbLimit;
  QComboBox* CbCampoPesquisa;
  QComboBox* CbOperadorPesquisa;
  QLineEdit* EdtPesquisa;

  // After each opening of the list: the texts, the page buttons and the field choice. Without the total
  // (comTotal false and the total not known yet) the texts and buttons stay empty and nothing is counted.
  void Atualiza(bool comTotal = true);

private:
  void CampoMudou();
  void OperadorMudou();
  // The chosen field's operators, the list's operator chosen.
  void MostraOperadores();
  void MostraFundo();

  bv::retaguarda::TPaginacao& p_;
  std::function<void(const QString&, const std::function<void()>&)> guarda_;
};
