-- Emitter, fiscal series, employees, key/value and PIX settings.

-- Fiscal model and series: the number the next document of each series takes.
alter table modeloserie add column if not exists numeroinicionf integer default 1;
update modeloserie set numeroinicionf = 1 where numeroinicionf is null or numeroinicionf = 0;

-- A new sale takes the next number of its series in the same statement that advances it, so two tills
-- never share a number.
create or replace function atualiza_numeronf() returns trigger
  language plpgsql
as $$
declare
  n integer;
begin
  if new.codmodeloserie is not null then
    update modeloserie set numeroinicionf = numeroinicionf + 1
      where codmodeloserie = new.codmodeloserie
      returning numeroinicionf - 1 into n;
    if found then
      new.numeronf := n;
    end if;
  end if;
  return new;
end;
$$;
drop trigger if exists trigger_atualiza_numeronf on venda;
create trigger trigger_atualiza_numeronf before insert on venda
  for each row execute function atualiza_numeronf();

-- A deleted sale gives its number back only while it is still the last one taken; never below 1.
create or replace function diminui_numeronf() returns trigger
  language plpgsql
as $$
begin
  if old.codmodeloserie is not null and old.numeronf is not null then
    update modeloserie set numeroinicionf = numeroinicionf - 1
      where codmodeloserie = old.codmodeloserie and numeroinicionf = old.numeronf + 1
        and numeroinicionf > 1;
  end if;
  return old;
end;
$$;
drop trigger if exists trigger_diminui_numeronf on venda;
create trigger trigger_diminui_numeronf after delete on venda
  for each row execute function diminui_numeronf();

-- The order series (model "0"), created once under a lock so that concurrent tills find the same row.
create or replace function garante_modelo0() returns integer
  language plpgsql
as $$
declare
  k integer;
begin
  perform pg_advisory_xact_lock(hashtext('modeloserie.modelo0'));
  select codmodeloserie into k from modeloserie
    where modelo = '0' and codmodeloserie > 0 order by codmodeloserie limit 1;
  if k is null then
    insert into modeloserie (modelo, serie, numeroinicionf) values ('0', '0', 1)
      returning codmodeloserie into k;
  end if;
  return k;
end;
$$;

-- The issuing company and its fiscal view.
alter table emitente add column if not exists email text;
alter table emitente add column if not exists cnaeprimario varchar(20);
alter table emitente add column if not exists codultimomodelo integer;
alter table emitente add column if not exists excessofaturamento boolean default false;
alter table emitente add column if not exists mei boolean default false;
alter table emitente add column if not exists app_rep boolean default false;
alter table emitente add column if not exists app_pix boolean default false;
alter table emitente add column if not exists app_pedido boolean default false;
alter table emitente add column if not exists app_restaurante boolean default false;
alter table emitente add column if not exists app_cliente boolean default false;
alter table emitente add column if not exists app_consultaproduto boolean default false;
alter table emitente add column if not exists app_solicitacaoproduto boolean default false;
alter table emitente add column if not exists app_coleta boolean default false;
alter table emitente add column if not exists app_conferenciaentrada boolean default false;
alter table emitente add column if not exists app_pdv boolean default false;
alter table emitente add column if not exists app_ficha boolean default false;
alter table emitente add column if not exists app_ingresso boolean default false;
alter table emitente add column if not exists app_receber boolean default false;
alter table emitente add column if not exists app_exporta_contasareceber boolean default false;

create table if not exists contador (codcontador serial primary key);
alter table contador add column if not exists nome text;
alter table contador add column if not exists cnpj varchar(18);
alter table contador add column if not exists cpf varchar(14);
alter table contador add column if not exists baixarxml varchar(15) default 'Nenhum';

-- The tax-regime code (CRT) of each emitter whose regime is registered.
create or replace view vcrtemitente as
  select e.codemitente,
         case
           when r.nomeregime like '%Simples%' and not coalesce(e.excessofaturamento, false)
                and not coalesce(e.mei, false) then 1
           when r.nomeregime like '%Simples%' and coalesce(e.excessofaturamento, false)
                and not coalesce(e.mei, false) then 2
           when r.nomeregime like '%Simples%' and not coalesce(e.excessofaturamento, false)
                and coalesce(e.mei, false) then 4
           else 3
         end as crt
    from emitente e
    inner join regimetributario r on r.codregime = e.codregime;

-- Employees; updated_at follows the employee row and its seller row.
alter table funcionario add column if not exists codcidade integer;
alter table funcionario add column if not exists created_at timestamp without time zone
  default date_trunc('second', localtimestamp);
alter table funcionario add column if not exists updated_at timestamp without time zone
  default date_trunc('second', localtimestamp);
alter table funcionario add column if not exists app_cardapio boolean default false;
alter table funcionario add column if not exists app_codmesa integer;
alter table funcionario add column if not exists app_cliente boolean default false;
alter table funcionario add column if not exists app_consultaproduto boolean default false;
alter table funcionario add column if not exists app_solicitacaoproduto boolean default false;
alter table funcionario add column if not exists app_coleta boolean default false;
alter table funcionario add column if not exists app_rep boolean default false;
alter table funcionario add column if not exists app_conferenciaentrada boolean default false;
alter table funcionario add column if not exists app_pedido boolean default false;
alter table funcionario add column if not exists app_pdv boolean default false;
alter table funcionario add column if not exists app_ficha boolean default false;
alter table funcionario add column if not exists app_mesa boolean default false;
alter table funcionario add column if not exists app_entrega boolean default false;
alter table funcionario add column if not exists app_balcao boolean default false;
alter table funcionario add column if not exists app_ingresso boolean default false;
alter table funcionario add column if not exists app_ativo boolean default false;
alter table funcionario add column if not exists app_exibir_fp_restrita boolean not null default false;
alter table funcionario add column if not exists app_receber boolean default false;
alter table funcionario add column if not exists app_alterarquantidadeproduto boolean default false;
alter table funcionario add column if not exists rest_rel_fechamento_listamesa boolean default false;
alter table funcionario add column if not exists rest_rel_fechamento_listaentrega boolean default false;
alter table funcionario add column if not exists rest_rel_fechamento_totalizadores boolean default false;
alter table funcionario add column if not exists rest_rel_fechamento_totalizadoresporpagamento boolean default false;
alter table funcionario add column if not exists rest_rel_fechamento_pagamentoportipo boolean default false;
alter table funcionario add column if not exists rest_rel_fechamento_movimentocaixa boolean default false;
alter table funcionario add column if not exists rest_rel_fechamento_comissao boolean default false;
alter table funcionario add column if not exists rest_rel_fechamento_vendaporvendedor boolean default false;
alter table funcionario add column if not exists rest_rel_fechamento_produtos boolean default false;
alter table funcionario add column if not exists rest_rel_fechamento_cancelamentos boolean default false;
alter table funcionario add column if not exists rest_rel_fechamento_produtocancelado boolean default false;
alter table funcionario add column if not exists rest_rel_fechamento_pagamentodetalhado boolean default false;
alter table funcionario add column if not exists restaurantepermitircancelarmesasemseradm boolean default false;
alter table funcionario add column if not exists rest_cancelamentoproduto boolean default false;
alter table funcionario add column if not exists rest_cancelamentomesa boolean default false;
alter table funcionario add column if not exists rest_cancelamentoentrega boolean default false;
alter table funcionario add column if not exists rest_rel_fechamento boolean default false;
alter table funcionario add column if not exists rest_rel_entrega boolean default false;
alter table funcionario add column if not exists rest_rel_curvaabc boolean default false;
alter table funcionario add column if not exists rest_rel_mensalista boolean default false;
alter table funcionario add column if not exists rest_rel_produtos boolean default false;
alter table funcionario add column if not exists rest_rel_ajusteformapagamento boolean default false;
alter table funcionario add column if not exists rest_rel_fechamento_horas_maximo_intervalo integer;
alter table funcionario add column if not exists rest_permitir_zerarcomissao boolean default false;
alter table funcionario add column if not exists rest_rel_fechamento_comissaozerada boolean default false;
alter table funcionario add column if not exists rest_rel_fechamento_descontoacrescimo boolean default false;
alter table funcionario add column if not exists app_validaficha_ingresso boolean default false;
alter table funcionario add column if not exists app_producao boolean default false;
alter table funcionario add column if not exists app_pagamentoavulso boolean not null default false;
alter table funcionario add column if not exists app_alterar_produto_bloqueado boolean default false;
alter table funcionario add column if not exists entregador boolean default false;
alter table funcionario add column if not exists app_alterar_foto_produto boolean default false;
alter table funcionario add column if not exists respvisor boolean not null default false;

alter table vendedor add column if not exists codfuncionario integer;
alter table vendedor add column if not exists ultilizarmultiplosprecostabelapreco boolean default false;
alter table vendedor add column if not exists valormaxdesconto numeric(15,2);
alter table vendedor add column if not exists saldo_dc numeric(15,2);
alter table vendedor add column if not exists inativo boolean default false;

drop trigger if exists tg_atualizar_timestamp_funcionario on funcionario;
create trigger tg_atualizar_timestamp_funcionario before update on funcionario
  for each row execute function atualizar_timestamp();

create or replace function vendedor_toca_funcionario() returns trigger
  language plpgsql
as $$
begin
  if tg_op in ('UPDATE', 'DELETE') and coalesce(old.codfuncionario, 0) > 0 then
    update funcionario set updated_at = date_trunc('second', localtimestamp)
      where codfuncionario = old.codfuncionario;
  end if;
  if tg_op in ('INSERT', 'UPDATE') and coalesce(new.codfuncionario, 0) > 0 then
    update funcionario set updated_at = date_trunc('second', localtimestamp)
      where codfuncionario = new.codfuncionario;
  end if;
  return null;
end;
$$;
drop trigger if exists tg_vendedor_toca_funcionario on vendedor;
create trigger tg_vendedor_toca_funcionario after insert or update or delete on vendedor
  for each row execute function vendedor_toca_funcionario();

-- Key/value settings: one row per key, name and identifier (the newest of any duplicates stays).
delete from config a using config b
  where a.chave is not distinct from b.chave and a.nome is not distinct from b.nome
    and a.identificador is not distinct from b.identificador and a.codconfig < b.codconfig;
create unique index if not exists uq_config_chave_nome_identificador
  on config (chave, nome, identificador);

-- PIX settings.
create table if not exists configuracaopix (codconfiguracaopix serial primary key);
alter table configuracaopix add column if not exists ativo boolean default false;
alter table configuracaopix add column if not exists psp varchar(150);
alter table configuracaopix add column if not exists expiracaocobranca integer;
alter table configuracaopix add column if not exists timeout integer;
alter table configuracaopix add column if not exists arqcertificado varchar(1000);
alter table configuracaopix add column if not exists arqchaveprivada varchar(1000);
alter table configuracaopix add column if not exists certificadocsr varchar(1000);
alter table configuracaopix add column if not exists arqpfx varchar(1000);
alter table configuracaopix add column if not exists senhapfx varchar(30);
alter table configuracaopix add column if not exists chavepix varchar(150);
alter table configuracaopix add column if not exists clientid varchar(150);
alter table configuracaopix add column if not exists clientsecret varchar(150);
alter table configuracaopix add column if not exists consumerkey varchar(150);
alter table configuracaopix add column if not exists consumersecret varchar(150);
alter table configuracaopix add column if not exists developerapplicationkey varchar(150);
alter table configuracaopix add column if not exists accesstoken text;
