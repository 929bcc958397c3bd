#include "frame/ui/uGradeConsulta.h"

#include "platform/db/Field.h"
#include "platform/ui/bvComponentes.h"

#include <QHeaderView>
#include <QStyledItemDelegate>

namespace {

// A row drawn in a colour of its own keeps it when selected, on the selection's background.
class TDelegadoDestaque final : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

protected:
  void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override
  {
    QStyledItemDelegate::initStyleOption(o, i);
    const QVariant cor = i.data(Qt::ForegroundRole);
    if (cor.isValid()) o->palette.setBrush(QPalette::HighlightedText, qvariant_cast<QBrush>(cor));
  }
};

} // namespace

TGradeConsulta::TGradeConsulta(QWidget* parent) : QTableWidget(parent)
{
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setItemDelegate(new TDelegadoDestaque(this));
  verticalHeader()->hide();
  horizontalHeader()->setStretchLastSection(true);
  bv::ui::ColunasCabem(this); // a full name, a CPF: every value in view whole
  connect(this, &QTableWidget::currentCellChanged, this, [this](int linha, int, int, int) {
    if (carregando_ || !q_ || !q_->Active() || linha < 0 || linha >= q_->RecordCount()) return;
    if (q_->RecNo() != linha + 1) q_->SetRecNo(linha + 1);
  });
}

void TGradeConsulta::Carrega(bv::db::Query& q, const QStringList& Colunas, const QStringList& Titulos,
                             const std::function<bool(bv::db::Query&)>& Destaca)
{
  carregando_ = true;
  q_ = &q;
  clear();
  setColumnCount(int(Colunas.size()));
  setHorizontalHeaderLabels(Titulos);
  setRowCount(q.Active() ? q.RecordCount() : 0);
  if (q.Active() && !q.IsEmpty()) {
    const int atual = q.RecNo();
    q.DisableControls();
    int linha = 0;
    for (q.First(); !q.Eof(); q.Next(), ++linha) {
      const bool vermelho = Destaca && Destaca(q);
      for (int c = 0; c < Colunas.size(); ++c) {
        auto* item = new QTableWidgetItem(q.FieldByName(Colunas[c]).AsString());
        if (vermelho) item->setForeground(Qt::red);
        setItem(linha, c, item);
      }
    }
    q.SetRecNo(atual);
    q.EnableControls();
  }
  carregando_ = false;
  Sincroniza();
}

void TGradeConsulta::Sincroniza()
{
  if (!q_ || !q_->Active() || q_->IsEmpty()) return;
  carregando_ = true;
  setCurrentCell(q_->RecNo() - 1, 0);
  carregando_ = false;
}
