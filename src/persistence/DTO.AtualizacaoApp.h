#pragma once
#include "persistence/bvEntidade.h"

#include <QList>
#include <QPair>

namespace bv {

// Named text parameters of a request.
using TParametrosRequisicao = QList<QPair<QString, QString>>;

// One page of a synchronisation batch: the rows changed after DataInicio, 300 a page.
template <typename T>
class TAtualizacaoApp final : public TbvEntidade {
public:
  TDateTime DataInicio;
  TDateTime MaxDate;
  int32_t Pagina = 1;
  int32_t Empresa_id = 0;
  TObjectList<T> Dados;
  int32_t QtdPagina = 0;
  int32_t QtdRegistros = 0;

  static const EntityMeta& Meta()
  {
    static const EntityMeta& m =
        entity<TAtualizacaoApp<T>>("DTO.AtualizacaoApp.TAtualizacaoApp<" + T::Meta().QualifiedName() + ">")
            .template prop<&TAtualizacaoApp::DataInicio>("DataInicio", campo("dataInicio", "dataInicio"))
            .template prop<&TAtualizacaoApp::MaxDate>("MaxDate", campo("maxdate", "maxdate"))
            .template prop<&TAtualizacaoApp::Pagina>("Pagina", campo("pagina", "pagina"))
            .template prop<&TAtualizacaoApp::Empresa_id>("Empresa_id", campo("empresa_id", "empresa_id"))
            .template prop<&TAtualizacaoApp::Dados>("Dados", campo("dados", "dados"))
            .template prop<&TAtualizacaoApp::QtdPagina>("QtdPagina", campo("qtdpagina", "qtdpagina"))
            .template prop<&TAtualizacaoApp::QtdRegistros>("QtdRegistros",
                                                           campo("qtdregistros", "qtdregistros"))
            .build();
    return m;
  }
  const EntityMeta& ClassMeta() const override { return Meta(); }

  // A batch read from the request's parameter "atualizacao" (found ignoring case), for the given company
  // whatever the JSON holds. Without the parameter, an empty batch.
  static std::unique_ptr<TAtualizacaoApp> Parse(const TParametrosRequisicao& params, int32_t _Empresa_id)
  {
    auto att = std::make_unique<TAtualizacaoApp>();
    for (const auto& p : params)
      if (p.first.compare("atualizacao", Qt::CaseInsensitive) == 0) {
        att->TbvEntidade::Parse(p.second);
        break;
      }
    att->Empresa_id = _Empresa_id;
    return att;
  }
};

} // namespace bv
