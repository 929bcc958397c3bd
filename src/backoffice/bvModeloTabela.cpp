#include "backoffice/bvModeloTabela.h"

#include "backoffice/uPaginacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/DateTime.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QLocale>

namespace bv::retaguarda {

QString TextoMoeda(double v, int casas)
{
  const QString formato =
      casas > 0 ? QStringLiteral("#,##0.") + QString(casas, u'0') : QStringLiteral("#,##0");
  return QStringLiteral("R$ ") + bv::FormatFloat(formato, v);
}

QString TextoColuna(db::Field& f, TTipoColuna tipo, bool moeda)
{
  if (f.IsNull()) return {};
  switch (tipo) {
  case TTipoColuna::Logico: return f.AsBoolean() ? QStringLiteral("Sim") : QStringLiteral("Não");
  case TTipoColuna::Decimal:
    if (moeda) return TextoMoeda(f.AsFloat());
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(f.AsFloat(), 'f', 2);
  case TTipoColuna::Data:
    if (f.DataType() == db::ftDate) return bv::ToQDate(f.AsDateTime()).toString(QStringLiteral("dd/MM/yyyy"));
    if (db::IsDateTimeType(f.DataType()))
      return bv::ToQDateTime(f.AsDateTime()).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    return f.AsString();
  default: return f.AsString();
  }
}

TModeloTabela::TModeloTabela(db::Query& q, TColunasLista colunas, QObject* parent)
    : QAbstractTableModel(parent), q_(q), colunas_(std::move(colunas))
{
  ouvinte_ = q_.AddListener([this](db::TDataEvent e) {
    if (lendo_) return;
    if (e == db::TDataEvent::Scroll && AoMoverLinha) AoMoverLinha();
    if (e == db::TDataEvent::DataSetChange || e == db::TDataEvent::RecordChange ||
        (e == db::TDataEvent::StateChange && !q_.Active()))
      Recarrega();
  });
  Recarrega();
}

TModeloTabela::~TModeloTabela()
{
  q_.RemoveListener(ouvinte_);
}

void TModeloTabela::Recarrega()
{
  beginResetModel();
  textos_.clear();
  logicos_.clear();
  if (q_.Active() && q_.State() == db::dsBrowse) {
    lendo_ = true;
    // Walking the rows is no move of the current row for the other controls.
    q_.DisableControls();
    const int atual = q_.RecNo();
    std::vector<db::Field*> campos;
    for (const TColunaLista& c : colunas_.Todas()) campos.push_back(q_.FindField(c.Campo));
    for (q_.First(); !q_.Eof(); q_.Next()) {
      QStringList linha;
      std::vector<char> bools;
      for (size_t i = 0; i < campos.size(); ++i) {
        linha << (campos[i] ? TextoColuna(*campos[i], colunas_[int(i)].Tipo, colunas_[int(i)].Moeda)
                            : QString());
        bools.push_back(campos[i] && !campos[i]->IsNull() && colunas_[int(i)].Tipo == TTipoColuna::Logico &&
                        campos[i]->AsBoolean());
      }
      textos_.push_back(std::move(linha));
      logicos_.push_back(std::move(bools));
    }
    if (atual > 0) q_.SetRecNo(atual);
    q_.EnableControls();
    lendo_ = false;
  }
  endResetModel();
}

int TModeloTabela::rowCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : int(textos_.size());
}

int TModeloTabela::columnCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : colunas_.Count();
}

bool TModeloTabela::EhMarcador(int coluna) const
{
  return coluna >= 0 && coluna < colunas_.Count() && CamposMarcador.contains(colunas_[coluna].Campo);
}

QVariant TModeloTabela::data(const QModelIndex& index, int role) const
{
  if (!index.isValid() || size_t(index.row()) >= textos_.size()) return {};
  const int r = index.row(), c = index.column();
  switch (role) {
  case Qt::DisplayRole:
    return EhMarcador(c) ? QVariant() : QVariant(textos_[size_t(r)][c]);
  case Qt::CheckStateRole:
    if (!EhMarcador(c)) return {};
    return logicos_[size_t(r)][size_t(c)] ? Qt::Checked : Qt::Unchecked;
  case Qt::BackgroundRole:
    // Record numbers count from 1: odd records grey.
    return QBrush(r % 2 == 0 ? QColor(233, 233, 233) : QColor(Qt::white));
  case Qt::ForegroundRole: return QBrush(QColor(Qt::black));
  case Qt::TextAlignmentRole:
    return colunas_[c].Tipo == TTipoColuna::Inteiro || colunas_[c].Tipo == TTipoColuna::Decimal
               ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
               : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
  default: return {};
  }
}

QVariant TModeloTabela::headerData(int section, Qt::Orientation o, int role) const
{
  if (o != Qt::Horizontal || section < 0 || section >= colunas_.Count()) return {};
  if (role == Qt::DisplayRole) {
    QString t = colunas_[section].Titulo;
    if (section == colunaOrdenada_) t += decrescente_ ? QStringLiteral(" ↑") : QStringLiteral(" ↓");
    return t;
  }
  if (role == Qt::FontRole && section == colunaOrdenada_) {
    QFont f;
    f.setBold(true);
    return f;
  }
  return {};
}

Qt::ItemFlags TModeloTabela::flags(const QModelIndex& index) const
{
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (EhMarcador(index.column())) f |= Qt::ItemIsUserCheckable;
  return f;
}

void TModeloTabela::Ordena(int coluna, std::optional<bool> decrescente)
{
  if (coluna < 0 || coluna >= colunas_.Count()) return;
  const TColunaLista& c = colunas_[coluna];
  // Descending only when the rows stand ascending by this column now, whoever ordered them: in memory, or
  // on pages whose ordering names its direction (the first visible column taken by default does not).
  const bool desc = decrescente ? *decrescente
                    : paginacao_ ? paginacao_->CampoOrdenado() == c.Campo && paginacao_->OrdenacaoComDirecao() &&
                                       !paginacao_->OrdenacaoDecrescente()
                                 : q_.IndexFieldNames() == c.Campo + QStringLiteral(" ASC");
  if (paginacao_) {
    paginacao_->SetOrdenacao(c.Campo, desc);
    colunaOrdenada_ = coluna;
    decrescente_ = desc;
    paginacao_->SetTextoCampoOrdenado(headerData(coluna, Qt::Horizontal, Qt::DisplayRole).toString());
    // The pages come in this order; a saved ordering in memory no longer holds.
    q_.SetIndexFieldNames(QString());
    paginacao_->AbrirLista();
  } else {
    // A field the query lacks raises here, before the title shows an ordering that did not happen.
    q_.SetIndexFieldNames(c.Campo + (desc ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
    colunaOrdenada_ = coluna;
    decrescente_ = desc;
  }
  emit headerDataChanged(Qt::Horizontal, 0, colunas_.Count() - 1);
}

bool TModeloTabela::Ordenar(const QString& campo)
{
  const int i = colunas_.IndiceCampo(campo);
  if (i < 0) return false;
  Ordena(i);
  return true;
}

void TModeloTabela::LimparTitulos()
{
  colunaOrdenada_ = -1;
  decrescente_ = false;
  emit headerDataChanged(Qt::Horizontal, 0, std::max(0, colunas_.Count() - 1));
}

void TModeloTabela::AlternaMarcador(int linha, int coluna)
{
  if (!q_.Active() || linha < 0 || size_t(linha) >= textos_.size()) return;
  if (EhMarcador(coluna)) {
    lendo_ = true;
    q_.SetRecNo(linha + 1);
    if (q_.State() == db::dsBrowse) q_.Edit();
    db::Field& f = q_.FieldByName(colunas_[coluna].Campo);
    f.SetAsBoolean(!f.AsBoolean());
    logicos_[size_t(linha)][size_t(coluna)] = f.AsBoolean();
    lendo_ = false;
    emit dataChanged(index(linha, coluna), index(linha, coluna));
  }
  if (ApplyAposMarcador) {
    lendo_ = true;
    if (q_.State() == db::dsEdit) q_.Post();
    if (q_.CachedUpdates()) q_.ApplyUpdates();
    lendo_ = false;
  }
  if (DepoisExecutarMarcador) DepoisExecutarMarcador();
}

int TModeloTabela::LinhaAtual() const
{
  return q_.Active() ? q_.RecNo() - 1 : -1;
}

void TModeloTabela::SetLinhaAtual(int linha)
{
  if (!q_.Active() || linha < 0 || linha >= q_.RecordCount() || linha == q_.RecNo() - 1) return;
  lendo_ = true;
  q_.SetRecNo(linha + 1);
  lendo_ = false;
}

} // namespace bv::retaguarda
