/*
 * Builds an item's note text from its observation, options and add-ons. MontaObservacao prepares
 * the heading and the note, then returns from the first layout that applies: broken lines,
 * terminated sections or joined sections.
 */
#include "entities/order/uObservacaoItem.h"

#include "platform/rtl/BrFormat.h"

#include <QStringList>

namespace bv::pedido {

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Only the letters A to Z are lowered; accented capitals keep their case.
QString MinusculasAZ(QString s)
{
  // Adding 32 turns A (65) into a (97); "PIMENTÃO" becomes "pimentÃo".
  for (QChar& ch : s)
    if (ch >= u'A' && ch <= u'Z') ch = QChar(ch.unicode() + 32);
  return s;
}

QString TextoAcrescimo(const TAcrescimo& a)
{
  return FloatToStr(a.Quantidade) + u' ' + MinusculasAZ(a.Descricao);
}

// Each part after ", " whenever the text so far is not empty.
QString Junta(const QStringList& partes)
{
  QString r;
  // Empty parts at the start leave no comma, later ones do: "", "A", "B" gives "A, B", but "A",
  // "", "B" gives "A, , B".
  for (const QString& p : partes) {
    if (!r.isEmpty()) r += QStringLiteral(", ");
    r += p;
  }
  return r;
}

} // namespace

QString MontaObservacao(const QString& Observacoes, const TObjectList<TOpcoesItens>& Opcoes,
                        const TObjectList<TAcrescimo>& Acrescimos, const QString& Identificacao, bool QuebrarLinha,
                        bool LinhasTerminadas)
{
  const QString titulo = Identificacao.trimmed().isEmpty() ? QStringLiteral("ACRESC:") : Identificacao;
  // Trimming serves only the test; a note with text keeps its outer spaces.
  const QString obs = Observacoes.trimmed().isEmpty() ? QString() : QStringLiteral("OBS: ") + Observacoes;
  const QString margem(8, u' ');
  if (QuebrarLinha) {
    QString r;
    if (!obs.isEmpty()) r += obs + CRLF;
    if (!Opcoes.isEmpty()) {
      r += QStringLiteral("OPÇÕES: ") + CRLF;
      for (const auto& o : Opcoes)
        r += margem + o->Descricao.trimmed() + CRLF;
    }
    if (!Acrescimos.isEmpty()) {
      r += titulo + CRLF;
      for (const auto& a : Acrescimos)
        r += margem + TextoAcrescimo(*a) + CRLF;
    }
    return r;
  }
  // Here the option descriptions go in untrimmed, unlike in the broken layout.
  QStringList opcoes, acrescimos;
  for (const auto& o : Opcoes)
    opcoes << o->Descricao;
  for (const auto& a : Acrescimos)
    acrescimos << TextoAcrescimo(*a);
  const QString textoOpcoes = Junta(opcoes);
  const QString textoAcrescimos = Junta(acrescimos);
  // This layout tests the lists, so a single option with an empty description still prints its
  // caption; the joined layout below tests the text and omits it.
  if (LinhasTerminadas) {
    QString r;
    if (!obs.isEmpty()) r += obs + CRLF;
    if (!Opcoes.isEmpty()) r += QStringLiteral("OPÇÕES: ") + textoOpcoes + CRLF;
    if (!Acrescimos.isEmpty()) r += titulo + u' ' + textoAcrescimos + CRLF;
    return r;
  }
  QStringList linhas;
  if (!obs.isEmpty()) linhas << obs;
  if (!textoOpcoes.isEmpty()) linhas << QStringLiteral("OPÇÕES: ") + textoOpcoes;
  if (!textoAcrescimos.isEmpty()) linhas << titulo + u' ' + textoAcrescimos;
  QStringList r;
  for (const QString& l : linhas)
    if (!l.trimmed().isEmpty()) r << l;
  return r.join(CRLF);
}

} // namespace bv::pedido
