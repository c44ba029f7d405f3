# Every .cpp under the given folders (recursively) belongs to the target; new files need no
# edit of a CMakeLists.txt.
function(mall_sources out)
    set(all)
    foreach(dir IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
             ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
        list(APPEND all ${found})
    endforeach()
    set(${out} ${all} PARENT_SCOPE)
endfunction()

# Unity batches of our own: each batch is a file in the build folder that includes its sources by
# paths relative to itself, so that a compiler cache with a base folder hits for a copy of the
# tree in another folder (CMake's own batches include absolute paths, which end up in the
# preprocessed text the cache hashes). The sources stay in the target, marked as headers. The
# meta-object sources of mall_moc are batched with them. Sources whose SKIP_UNITY_BUILD_INCLUSION
# is set are compiled alone.
function(mall_unity target batch)
    if(NOT MALL_UNITY)
        return()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_unity)
    file(MAKE_DIRECTORY ${dir})
    set(batched)
    set(mocs)
    set(moc_keys)
    foreach(src IN LISTS sources)
        get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${source_dir})
        get_source_file_property(skip ${abs} SKIP_UNITY_BUILD_INCLUSION)
        get_source_file_property(header ${abs} MALL_MOC_HEADER)
        if(header)
            list(APPEND mocs ${abs})
            string(REGEX REPLACE "\\.h$" "" key ${header})
            list(APPEND moc_keys ${key})
        elseif(abs MATCHES "\\.cpp$" AND NOT skip)
            list(APPEND batched ${abs})
        endif()
    endforeach()
    list(LENGTH batched count)
    math(EXPR batches "(${count} + ${batch} - 1) / ${batch}")
    if(batches EQUAL 0 AND mocs)
        set(batches 1)
    endif()
    # A header's meta-object source goes right after the .cpp of the same name, in its batch; the
    # rest (headers without a .cpp, mostly empty) are dealt round the batches.
    set(used)
    set(index 0)
    foreach(abs IN LISTS batched)
        math(EXPR n "${index} / ${batch}")
        file(RELATIVE_PATH rel ${dir} ${abs})
        string(APPEND text_${n} "#include \"${rel}\"\n")
        string(REGEX REPLACE "\\.cpp$" "" key ${abs})
        list(FIND moc_keys ${key} found)
        if(found GREATER_EQUAL 0)
            list(GET mocs ${found} moc)
            file(RELATIVE_PATH rel ${dir} ${moc})
            string(APPEND text_${n} "#include \"${rel}\"\n")
            list(APPEND used ${moc})
        endif()
        math(EXPR index "${index} + 1")
    endforeach()
    set(index 0)
    foreach(moc IN LISTS mocs)
        if(NOT moc IN_LIST used)
            math(EXPR n "${index} % ${batches}")
            file(RELATIVE_PATH rel ${dir} ${moc})
            string(APPEND text_${n} "#include \"${rel}\"\n")
            math(EXPR index "${index} + 1")
        endif()
    endforeach()
    set(unity_files)
    set(n 0)
    while(n LESS batches)
        set(text "// Generated: a unity batch of ${target}.\n${text_${n}}")
        set(file ${dir}/unity_${n}.cpp)
        # Written only when it changes, so that a new configure run recompiles nothing.
        set(old "")
        if(EXISTS ${file})
            file(READ ${file} old)
        endif()
        if(NOT old STREQUAL text)
            file(WRITE ${file} "${text}")
        endif()
        list(APPEND unity_files ${file})
        math(EXPR n "${n} + 1")
    endwhile()
    list(APPEND batched ${mocs})
    set_source_files_properties(${batched} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
    target_sources(${target} PRIVATE ${unity_files})
    set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
endfunction()

# A folder of this source tree that a program falls back on at run time (the sandbox's seed data,
# the bundle's resources): written into a tiny generated source, compiled alone, which defines
# const char *<function>() in <namespace>. As a -D flag the path would be in every command line of
# the target, and a compiler cache could never serve a copy of the tree in another folder.
function(mall_source_path target namespace function path)
    set(file ${CMAKE_CURRENT_BINARY_DIR}/${target}_${function}.cpp)
    set(text "// Generated.\nnamespace ${namespace} {\nconst char *${function}()\n{\n    return \"${path}\";\n}\n}\n")
    set(old "")
    if(EXISTS ${file})
        file(READ ${file} old)
    endif()
    if(NOT old STREQUAL text)
        file(WRITE ${file} "${text}")
    endif()
    target_sources(${target} PRIVATE ${file})
    set_source_files_properties(${file} TARGET_DIRECTORY ${target} PROPERTIES
        SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# Meta-object code without AUTOMOC. moc is given this tree's folders only, never Qt's: what it
# writes for our classes does not depend on Qt's headers (the same output, byte for byte, when
# this was introduced), and parsing them made moc the most expensive step of the build (seconds
# a file instead of milliseconds). Every header of the target gets moc_<name>.cpp (empty for a
# header without a meta-object macro, so adding Q_OBJECT later needs no new configure run);
# batched by mall_unity, called after this. Every .cpp has a rule for "<name>.moc" in the
# target's <target>_moc/include folder: moc's output when the .cpp includes that file, an empty
# file otherwise (see MocIfIncluded.sh), so that adding or removing the include needs no new
# configure run.
function(mall_moc target)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_moc)
    set(includes -I${PROJECT_SOURCE_DIR}/src -I${PROJECT_SOURCE_DIR}/tools
        -I${PROJECT_SOURCE_DIR}/tests/support)
    set(generated)
    set(included)
    foreach(src IN LISTS sources)
        get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${source_dir})
        get_source_file_property(is_generated ${abs} GENERATED)
        if(is_generated)
            continue()
        endif()
        get_filename_component(name ${abs} NAME_WE)
        if(abs MATCHES "\\.h$")
            file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${abs})
            get_filename_component(rel_dir ${rel} DIRECTORY)
            set(out ${out_dir}/${rel_dir}/moc_${name}.cpp)
            # The header by a path relative to the output, so that a copy of the tree elsewhere
            # compiles the same text.
            file(RELATIVE_PATH header ${out_dir}/${rel_dir} ${abs})
            set(flags -f${header})
            list(APPEND generated ${out})
            set_source_files_properties(${out} TARGET_DIRECTORY ${target} PROPERTIES
                MALL_MOC_HEADER ${abs})
            set(command Qt6::moc --no-notes ${flags} ${includes} ${abs} -o ${out}
                        --output-dep-file --dep-file-path ${out}.d)
            set(script)
        elseif(abs MATCHES "\\.cpp$")
            set(out ${out_dir}/include/${name}.moc)
            list(APPEND included ${out})
            set(script ${PROJECT_SOURCE_DIR}/cmake/MocIfIncluded.sh)
            set(command ${script} $<TARGET_FILE:Qt6::moc> ${abs} ${out} ${name} --no-notes -i ${includes})
        else()
            continue()
        endif()
        file(RELATIVE_PATH shown ${CMAKE_BINARY_DIR} ${out})
        add_custom_command(OUTPUT ${out}
            COMMAND ${command}
            DEPENDS ${abs} Qt6::moc ${script}
            DEPFILE ${out}.d
            COMMENT "moc ${shown}"
            VERBATIM)
    endforeach()
    if(included)
        set_source_files_properties(${included} TARGET_DIRECTORY ${target} PROPERTIES
            HEADER_FILE_ONLY ON GENERATED ON)
        target_sources(${target} PRIVATE ${included})
        target_include_directories(${target} PRIVATE ${out_dir}/include)
    endif()
    if(generated)
        set_source_files_properties(${generated} TARGET_DIRECTORY ${target} PROPERTIES
            GENERATED ON SKIP_PRECOMPILE_HEADERS OFF)
        target_sources(${target} PRIVATE ${generated})
    endif()
endfunction()
