<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>ColunasChamada</name>
    <message>
        <source>Situação</source>
        <comment>SITUACAO</comment>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Nome</source>
        <comment>NOME_VISITANTE</comment>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Documento</source>
        <comment>RG_CPF</comment>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Empresa</source>
        <comment>EMPRESA</comment>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Veículo</source>
        <comment>VEICULO</comment>
        <translation>Vehículo</translation>
    </message>
    <message>
        <source>Placa</source>
        <comment>PLACA</comment>
        <translation>Matrícula</translation>
    </message>
    <message>
        <source>Funcionário visitado</source>
        <comment>NOME_FUNCIONARIO</comment>
        <translation>Empleado visitado</translation>
    </message>
    <message>
        <source>Entrada</source>
        <comment>HORA_ENTRADA</comment>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>Na planta há</source>
        <comment>TEMPO</comment>
        <translation>En planta hace</translation>
    </message>
    <message>
        <source>Antes de hoje</source>
        <comment>ANTES_DE_HOJE</comment>
        <translation>Antes de hoy</translation>
    </message>
    <message>
        <source>Seguro às</source>
        <comment>HORA_SEGURO</comment>
        <translation>A salvo a las</translation>
    </message>
</context>
<context>
    <name>TF_Evacuacao</name>
    <message>
        <source>Evacuação - quem está na planta</source>
        <comment>F_Evacuacao</comment>
        <translation>Evacuación - quién está en la planta</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <comment>B_Imprime</comment>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <comment>Imprime1</comment>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>&amp;Encerra</source>
        <comment>B_Encerra</comment>
        <translation>&amp;Termina</translation>
    </message>
    <message>
        <source>&amp;Encerra</source>
        <comment>Encerra1</comment>
        <translation>&amp;Termina</translation>
    </message>
    <message>
        <source>&amp;Simulado</source>
        <comment>ckbxSimulado</comment>
        <translation>&amp;Simulacro</translation>
    </message>
    <message>
        <source>&amp;Procurar (nome, documento ou placa):</source>
        <comment>L_Busca</comment>
        <translation>&amp;Buscar (nombre, documento o matrícula):</translation>
    </message>
    <message>
        <source>Na planta: %1</source>
        <comment>IDS_0</comment>
        <translation>En planta: %1</translation>
    </message>
    <message>
        <source>Em segurança: %1</source>
        <comment>IDS_1</comment>
        <translation>A salvo: %1</translation>
    </message>
    <message>
        <source>Faltando: %1</source>
        <comment>IDS_2</comment>
        <translation>Faltan: %1</translation>
    </message>
    <message>
        <source>Encerrar a chamada e gravar o evento? Faltando: %1.</source>
        <comment>IDS_3</comment>
        <translation>¿Terminar la lista y grabar el evento? Faltan: %1.</translation>
    </message>
    <message>
        <source>O servidor não gravou a chamada: ela ficou guardada neste computador e será gravada no servidor quando ele voltar.
%1</source>
        <comment>IDS_4</comment>
        <translation>El servidor no grabó la lista: quedó guardada en este ordenador y se grabará en el servidor cuando vuelva.
%1</translation>
    </message>
    <message>
        <source>PDF: %1</source>
        <comment>IDS_5</comment>
        <translation>PDF: %1</translation>
    </message>
    <message>
        <source>O PDF não foi gravado: %1</source>
        <comment>IDS_6</comment>
        <translation>No se grabó el PDF: %1</translation>
    </message>
    <message>
        <source>O servidor recusou a chamada:
%1
Ela ficou guardada neste computador, marcada como recusada, e será enviada de novo com as outras.</source>
        <comment>IDS_7</comment>
        <translation>El servidor rechazó la lista:
%1
Quedó guardada en este equipo, marcada como rechazada, y se enviará de nuevo con las demás.</translation>
    </message>
    <message>
        <source>Chamadas guardadas neste computador: %1 aguardando o servidor, %2 recusadas.</source>
        <comment>IDS_8</comment>
        <translation>Listas guardadas en este equipo: %1 esperando al servidor, %2 rechazadas.</translation>
    </message>
    <message>
        <source>Última recusa: %1</source>
        <comment>IDS_9</comment>
        <translation>Último rechazo: %1</translation>
    </message>
</context>
<context>
    <name>TF_Revisao</name>
    <message>
        <source>Revisão de visitas pendentes de dias anteriores</source>
        <comment>F_Revisao</comment>
        <translation>Revisión de visitas pendientes de días anteriores</translation>
    </message>
    <message>
        <source>&amp;Saída</source>
        <comment>B_GravaSaida</comment>
        <translation>&amp;Salida</translation>
    </message>
    <message>
        <source>Registrar &amp;saída</source>
        <comment>GravaSaida1</comment>
        <translation>Registrar &amp;salida</translation>
    </message>
    <message>
        <source>&amp;Na planta</source>
        <comment>B_Confirma</comment>
        <translation>En &amp;planta</translation>
    </message>
    <message>
        <source>Ainda &amp;na planta</source>
        <comment>Confirma1</comment>
        <translation>Aún en &amp;planta</translation>
    </message>
    <message>
        <source>Sai&amp;r</source>
        <comment>B_Sair</comment>
        <translation>Sa&amp;lir</translation>
    </message>
    <message>
        <source>Sai&amp;r</source>
        <comment>Sair1</comment>
        <translation>Sa&amp;lir</translation>
    </message>
    <message>
        <source>Visitas sem saída que entraram antes de hoje. Para cada uma, digite a data e a hora reais da saída e tecle Enter, ou tecle F8 se o visitante ainda está na planta. Nenhuma visita é encerrada sem que a saída seja digitada.</source>
        <comment>L_Explica</comment>
        <translation>Visitas sin salida que entraron antes de hoy. Para cada una, escriba la fecha y la hora reales de la salida y pulse Enter, o pulse F8 si el visitante aún está en la planta. Ninguna visita se cierra sin que se escriba la salida.</translation>
    </message>
    <message>
        <source>Saída (dd/mm/aaaa hh:mm):</source>
        <comment>L_Saida</comment>
        <translation>Salida (dd/mm/aaaa hh:mm):</translation>
    </message>
    <message>
        <source>Digite a data e a hora da saída (dd/mm/aaaa hh:mm).</source>
        <comment>IDS_0</comment>
        <translation>Escriba la fecha y la hora de la salida (dd/mm/aaaa hh:mm).</translation>
    </message>
    <message>
        <source>A Saída não pode ser menor que a Entrada !</source>
        <comment>IDS_1</comment>
        <translation>¡La salida no puede ser anterior a la entrada!</translation>
    </message>
    <message>
        <source>A saída não pode ser depois de agora (%1).</source>
        <comment>IDS_2</comment>
        <translation>La salida no puede ser posterior a ahora (%1).</translation>
    </message>
    <message>
        <source>Esta visita já tem saída ou foi excluída em outra estação. A lista foi lida de novo.</source>
        <comment>IDS_3</comment>
        <translation>Esta visita ya tiene salida o fue borrada en otra estación. La lista se leyó de nuevo.</translation>
    </message>
    <message>
        <source>Pendentes de dias anteriores: %1    Revisadas: %2</source>
        <comment>IDS_4</comment>
        <translation>Pendientes de días anteriores: %1    Revisadas: %2</translation>
    </message>
    <message>
        <source>Nenhuma visita pendente de dias anteriores.</source>
        <comment>IDS_5</comment>
        <translation>Ninguna visita pendiente de días anteriores.</translation>
    </message>
    <message>
        <source>Saída registrada: %1</source>
        <comment>IDS_6</comment>
        <translation>Salida registrada: %1</translation>
    </message>
    <message>
        <source>Ainda na planta (confirmado em %1)</source>
        <comment>IDS_7</comment>
        <translation>Aún en planta (confirmado el %1)</translation>
    </message>
    <message>
        <source>Código</source>
        <comment>IDS_8</comment>
        <translation>Código</translation>
    </message>
    <message>
        <source>Entrada</source>
        <comment>IDS_9</comment>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>Visitante</source>
        <comment>IDS_10</comment>
        <translation>Visitante</translation>
    </message>
    <message>
        <source>RG / CPF</source>
        <comment>IDS_11</comment>
        <translation>RG / CPF</translation>
    </message>
    <message>
        <source>Empresa</source>
        <comment>IDS_12</comment>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Placa</source>
        <comment>IDS_13</comment>
        <translation>Matrícula</translation>
    </message>
    <message>
        <source>Funcionário</source>
        <comment>IDS_14</comment>
        <translation>Empleado</translation>
    </message>
    <message>
        <source>Revisão</source>
        <comment>IDS_15</comment>
        <translation>Revisión</translation>
    </message>
</context>
<context>
    <name>TextosChamada</name>
    <message>
        <source>SEGURO</source>
        <comment>SEGURO</comment>
        <translation>A SALVO</translation>
    </message>
    <message>
        <source>FALTANDO</source>
        <comment>FALTANDO</comment>
        <translation>FALTA</translation>
    </message>
    <message>
        <source>Sim</source>
        <comment>SIM</comment>
        <translation>Sí</translation>
    </message>
    <message>
        <source>SIMULADO</source>
        <comment>SIMULADO</comment>
        <translation>SIMULACRO</translation>
    </message>
    <message>
        <source>EMERGÊNCIA REAL</source>
        <comment>REAL</comment>
        <translation>EMERGENCIA REAL</translation>
    </message>
    <message>
        <source>Lista de evacuação</source>
        <comment>TITULO</comment>
        <translation>Lista de evacuación</translation>
    </message>
    <message>
        <source>Lista do servidor de %1</source>
        <comment>LISTA_SERVIDOR</comment>
        <translation>Lista del servidor de %1</translation>
    </message>
    <message>
        <source>SERVIDOR INDISPONÍVEL: lista da cópia local de %1</source>
        <comment>LISTA_COPIA</comment>
        <translation>SERVIDOR NO DISPONIBLE: lista de la copia local de %1</translation>
    </message>
    <message>
        <source>Na planta: %1    Em segurança: %2    Faltando: %3</source>
        <comment>CONTADORES</comment>
        <translation>En planta: %1    A salvo: %2    Faltan: %3</translation>
    </message>
    <message>
        <source>Documentos mascarados. As placas saem completas: a segurança das pessoas vem primeiro.</source>
        <comment>PLACAS_COMPLETAS</comment>
        <translation>Documentos enmascarados. Las placas salen completas: la seguridad de las personas es lo primero.</translation>
    </message>
</context>
</TS>
